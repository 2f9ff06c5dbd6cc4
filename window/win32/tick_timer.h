#pragma once

#include <windows.h>

#include "window/tick_pacer.h"

// Timer1: delivers the game's tick as WM_TIMER messages to the window, paced by TickPacer against a
// steady deadline. The system timer alone cannot be trusted for the rate (it rounds 1 ms up to
// 10 ms on some systems and to 15.625 ms on others), so it is only used as an alarm clock that is
// re-armed for whatever remains until the next deadline, with the system clock's resolution raised
// to 1 ms while the game runs.
class TickTimer {
public:
    static constexpr UINT_PTR kTimerId = 1;

    explicit TickTimer(HWND window) : window_(window) {}

    // 0 stops; a positive period starts ticking, or keeps an already running tick as it is.
    void setPeriod(int milliseconds);
    bool running() const { return running_; }

    // Called on each WM_TIMER: true when a tick is due now. The caller then runs the tick and
    // calls ticked() afterwards (unless the tick stopped the timer).
    bool due();
    void ticked();

private:
    void armFor(TickPacer::Duration wait);

    HWND window_;
    TickPacer pacer_;
    bool running_ = false;
};
