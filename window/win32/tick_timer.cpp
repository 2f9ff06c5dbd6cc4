#include "window/win32/tick_timer.h"

#include <mmsystem.h>

#include <chrono>

#include "window/win32/window_failure.h"

void TickTimer::setPeriod(int milliseconds)
{
    if (milliseconds <= 0) {
        if (running_) {
            KillTimer(window_, kTimerId);
            timeEndPeriod(1);
            running_ = false;
        }
        return;
    }
    if (running_) {
        return;
    }
    // Without this, Windows rings a 16 ms alarm after 31.25 ms (its clock steps by 15.625 ms)
    // and the game would run at half speed; Wine's alarms are exact either way.
    timeBeginPeriod(1);
    const auto now = TickPacer::Clock::now();
    pacer_.start(TickPacer::intervalFor(milliseconds), now);
    running_ = true;
    armFor(pacer_.waitFrom(now));
}

bool TickTimer::due()
{
    if (!running_) {
        return false;
    }
    const auto wait = pacer_.waitFrom(TickPacer::Clock::now());
    if (wait > TickPacer::Duration::zero()) {
        armFor(wait);  // the alarm rang early
        return false;
    }
    return true;
}

void TickTimer::ticked()
{
    if (running_) {
        armFor(pacer_.advance(TickPacer::Clock::now()));
    }
}

void TickTimer::armFor(TickPacer::Duration wait)
{
    // Round up so the alarm never rings before the deadline when the system timer is exact.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    const UINT elapse = milliseconds < 1 ? 1U : static_cast<UINT>(milliseconds);
    check(SetTimer(window_, kTimerId, elapse, nullptr) != 0, "setting Timer1");
}
