#include "window/win32/timer1.h"

#include <mmsystem.h>

#include <chrono>

#include "window/win32/window_failure.h"

void Timer1::setAlarm(std::chrono::nanoseconds wait)
{
    if (!set_) {
        // Without this, Windows rings a 16 ms alarm after 31.25 ms (its clock steps by 15.625 ms)
        // and the game would run at half speed; Wine's alarms are exact either way.
        timeBeginPeriod(1);
        set_ = true;
    }
    // Round up so the alarm never rings before the deadline when the system timer is exact. The
    // system timer repeats until killed: a ring the core did not ask for only sets it again.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    const UINT elapse = milliseconds < 1 ? 1U : static_cast<UINT>(milliseconds);
    check(SetTimer(window_, kTimerId, elapse, nullptr) != 0, "setting Timer1");
}

void Timer1::cancelAlarm()
{
    if (set_) {
        KillTimer(window_, kTimerId);
        timeEndPeriod(1);
        set_ = false;
    }
}
