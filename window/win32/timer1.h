#pragma once

#include <windows.h>

#include "window/form_core.h"

// Timer1: the system timer as the alarm of Form1's core, ringing as WM_TIMER messages to the
// window. The system timer alone cannot be trusted for the rate (it rounds 1 ms up to 10 ms on
// some systems and to 15.625 ms on others), so the core keeps the deadlines and this alarm is set
// again for whatever remains, with the system clock's resolution raised to 1 ms while it is set.
class Timer1 : public TickAlarm {
public:
    static constexpr UINT_PTR kTimerId = 1;

    Timer1() = default;
    Timer1(const Timer1&) = delete;
    Timer1& operator=(const Timer1&) = delete;
    ~Timer1() override { cancelAlarm(); }

    // The window that receives the alarm's WM_TIMER; set once it exists.
    void ringAt(HWND window) { window_ = window; }

    void setAlarm(std::chrono::nanoseconds wait) override;
    void cancelAlarm() override;

private:
    HWND window_ = nullptr;
    bool set_ = false;
};
