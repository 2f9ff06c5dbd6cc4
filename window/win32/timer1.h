#pragma once

#include <windows.h>

#include <chrono>

#include "window/form_core.h"

// Timer1: the system timer as the alarm of Form1's core, ringing as WM_TIMER messages to the
// window. The system timer alone cannot be trusted for the rate (it rounds 1 ms up to 10 ms on
// some systems and to 15.625 ms on others), so the core keeps the deadlines and this alarm is set
// again for whatever remains, with the system clock's resolution raised to 1 ms while it is set.
// Windows makes a WM_TIMER only when nothing else waits in the queue, so the alarm also says when
// its time has come, for the message loop to ring it itself while a flood of keys fills the queue.
class Timer1 : public TickAlarm {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr UINT_PTR kTimerId = 1;

    Timer1();
    Timer1(const Timer1&) = delete;
    Timer1& operator=(const Timer1&) = delete;
    ~Timer1() override { cancelAlarm(); }

    // The window that receives the alarm's WM_TIMER, set once it exists; null once it is gone,
    // after which the alarm is never set again.
    void ringAt(HWND window);

    void setAlarm(std::chrono::nanoseconds wait) override;
    void cancelAlarm() override;

    // The alarm is set and its time has come by `now`.
    bool due(Clock::time_point now) const { return set_ && now >= due_; }

private:
    HWND window_ = nullptr;
    bool set_ = false;
    Clock::time_point due_{};
};
