#include "window/win32/timer1.h"

#include "window/win32/system_library.h"
#include "window/win32/window_failure.h"

namespace {

// timeBeginPeriod and timeEndPeriod live in winmm.dll, which is no known DLL: it is loaded from
// System32 only, never imported (see system_library.h).
struct ClockResolution {
    using Period = UINT(WINAPI*)(UINT);
    Period raise = nullptr;
    Period lower = nullptr;
};

const ClockResolution& clockResolution()
{
    static const ClockResolution resolution = [] {
        HMODULE winmm = loadSystemLibrary(L"winmm.dll");
        check(winmm != nullptr, "loading the system's timer library");
        const auto period = [winmm](const char* name) {
            const auto found = reinterpret_cast<ClockResolution::Period>(
                reinterpret_cast<void (*)()>(GetProcAddress(winmm, name)));
            check(found != nullptr, "finding the system's timer resolution");
            return found;
        };
        return ClockResolution{period("timeBeginPeriod"), period("timeEndPeriod")};
    }();
    return resolution;
}

}  // namespace

// Loaded with the window, so that nothing is loaded in the middle of a game.
Timer1::Timer1() { clockResolution(); }

void Timer1::ringAt(HWND window)
{
    if (window == nullptr) {
        cancelAlarm();
    }
    window_ = window;
}

void Timer1::setAlarm(std::chrono::nanoseconds wait)
{
    if (window_ == nullptr) {
        return;  // the window is gone: a tick that ends after the close sets nothing
    }
    if (!set_) {
        // Without this, Windows rings a 16 ms alarm after 31.25 ms (its clock steps by 15.625 ms)
        // and the game would run at half speed; Wine's alarms are exact either way.
        clockResolution().raise(1);
        set_ = true;
    }
    due_ = Clock::now() + wait;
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
        clockResolution().lower(1);
        set_ = false;
    }
}
