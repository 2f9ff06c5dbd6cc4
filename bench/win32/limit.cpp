// The Windows limit for the game's pacing: the game's own Timer1 on a window that is never shown
// (a message-only window, which draws nothing and takes no input), paced as Form1's core paces it
// and doing nothing at each tick. What the floor and the game lose against this is drawing; what
// this loses against the Linux limit is the timer itself.
//
// --timer chooses another alarm clock for the same pacing, to weigh Windows' timer mechanisms:
//   settimer   Timer1 itself: SetTimer, set again for what remains until the deadline (default)
//   mmtimer    a one-shot multimedia timer (timeSetEvent) that posts the alarm to the window
//   waitable   a waitable timer due at the deadline, waited on with MsgWaitForMultipleObjects
#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "paced_ticks.h"
#include "tick_recorder.h"
#include "window/win32/timer1.h"

namespace {

// A one-shot multimedia timer per alarm, ringing as Timer1's WM_TIMER to the window.
class MultimediaAlarm : public TickAlarm {
public:
    explicit MultimediaAlarm(HWND window) : window_(window) { timeBeginPeriod(1); }
    ~MultimediaAlarm() override
    {
        cancelAlarm();
        timeEndPeriod(1);
    }

    void setAlarm(std::chrono::nanoseconds wait) override
    {
        cancelAlarm();
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        event_ = timeSetEvent(ms < 1 ? 1U : static_cast<UINT>(ms), 1, ring, reinterpret_cast<DWORD_PTR>(window_),
                              TIME_ONESHOT | TIME_CALLBACK_FUNCTION);
    }
    void cancelAlarm() override
    {
        if (event_ != 0) {
            timeKillEvent(event_);
            event_ = 0;
        }
    }

private:
    static void CALLBACK ring(UINT, UINT, DWORD_PTR window, DWORD_PTR, DWORD_PTR)
    {
        PostMessageW(reinterpret_cast<HWND>(window), WM_TIMER, Timer1::kTimerId, 0);
    }

    HWND window_;
    UINT event_ = 0;
};

// A waitable timer, signalled at the deadline; the message loop waits on it beside the messages.
class WaitableAlarm : public TickAlarm {
public:
    WaitableAlarm() : timer_(CreateWaitableTimerW(nullptr, FALSE, nullptr)) {}
    ~WaitableAlarm() override { CloseHandle(timer_); }

    HANDLE handle() const { return timer_; }

    void setAlarm(std::chrono::nanoseconds wait) override
    {
        LARGE_INTEGER due;
        due.QuadPart = -((wait.count() + 99) / 100);  // relative, in 100 ns steps
        SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
    }
    void cancelAlarm() override { CancelWaitableTimer(timer_); }

private:
    HANDLE timer_;
};

PacedTicks* ticks = nullptr;

LRESULT CALLBACK limitProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == Timer1::kTimerId && ticks != nullptr) {
        ticks->alarmRang();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const char* timerChosen(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--timer") == 0) {
            return argv[i + 1];
        }
    }
    return "settimer";
}

}  // namespace

int main(int argc, char** argv)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW limitClass{};
    limitClass.cbSize = sizeof limitClass;
    limitClass.lpfnWndProc = limitProc;
    limitClass.hInstance = instance;
    limitClass.lpszClassName = L"Tolmaro.Limit";
    RegisterClassExW(&limitClass);
    HWND hwnd = CreateWindowExW(0, L"Tolmaro.Limit", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);

    const char* chosen = timerChosen(argc, argv);
    std::unique_ptr<TickAlarm> alarm;
    WaitableAlarm* waitable = nullptr;
    if (std::strcmp(chosen, "mmtimer") == 0) {
        alarm = std::make_unique<MultimediaAlarm>(hwnd);
    } else if (std::strcmp(chosen, "waitable") == 0) {
        auto owned = std::make_unique<WaitableAlarm>();
        waitable = owned.get();
        alarm = std::move(owned);
    } else {
        auto timer1 = std::make_unique<Timer1>();
        timer1->ringAt(hwnd);
        alarm = std::move(timer1);
    }

    TickRecorder* recorder = nullptr;
    PacedTicks pacedTicks(*alarm, [&] { recorder->tick(); });
    TickRecorder tickRecorder(ProbeOptions::parse(argc, argv), [&] { pacedTicks.start(); },
                              [&] { pacedTicks.stop(); PostQuitMessage(0); });
    recorder = &tickRecorder;
    ticks = &pacedTicks;
    tickRecorder.painted();  // nothing to paint: the run starts at once

    MSG message{};
    if (waitable == nullptr) {
        // The game's own message loop.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            DispatchMessageW(&message);
        }
        return 0;
    }
    HANDLE handle = waitable->handle();
    for (;;) {
        if (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) {
            pacedTicks.alarmRang();
            continue;
        }
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return 0;
            }
            DispatchMessageW(&message);
        }
    }
}
