// The Windows limit for the game's pacing: the game's own Timer1 on a window that is never shown
// (a message-only window, which draws nothing and takes no input), waiting on the same deadlines
// and doing nothing at each tick. What the floor and the game lose against this is drawing;
// what this loses against the Linux limit is the timer itself.
//
// --timer chooses another alarm clock for the same pacer, to weigh Windows' timer mechanisms:
//   settimer   Timer1 itself: SetTimer re-armed for what remains until the deadline (default)
//   mmtimer    a one-shot multimedia timer (timeSetEvent) that posts the tick to the window
//   waitable   a waitable timer due at the deadline, waited on with MsgWaitForMultipleObjects
#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <cstring>

#include "tick_recorder.h"
#include "window/tick_pacer.h"
#include "window/win32/tick_timer.h"

namespace {

enum class Mechanism { settimer, mmtimer, waitable };

Mechanism mechanismFrom(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--timer") == 0) {
            return std::strcmp(argv[i + 1], "mmtimer") == 0    ? Mechanism::mmtimer
                   : std::strcmp(argv[i + 1], "waitable") == 0 ? Mechanism::waitable
                                                                : Mechanism::settimer;
        }
    }
    return Mechanism::settimer;
}

// The same pacing as TickTimer, on an alarm clock of another kind.
class OtherAlarm {
public:
    OtherAlarm(Mechanism mechanism, HWND window) : mechanism_(mechanism), window_(window)
    {
        if (mechanism_ == Mechanism::waitable) {
            timer_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
        }
    }

    HANDLE waitable() const { return timer_; }

    void setPeriod(int milliseconds)
    {
        running_ = milliseconds > 0;
        if (running_) {
            timeBeginPeriod(1);
            const auto now = TickPacer::Clock::now();
            pacer_.start(TickPacer::intervalFor(milliseconds), now);
            arm(pacer_.waitFrom(now));
        } else {
            timeEndPeriod(1);
        }
    }

    // The alarm rang: true when a tick is due (else it is armed again for the rest).
    bool due()
    {
        const auto wait = pacer_.waitFrom(TickPacer::Clock::now());
        if (running_ && wait > TickPacer::Duration::zero()) {
            arm(wait);
            return false;
        }
        return running_;
    }

    void ticked()
    {
        if (running_) {
            arm(pacer_.advance(TickPacer::Clock::now()));
        }
    }

private:
    static void CALLBACK ring(UINT, UINT, DWORD_PTR window, DWORD_PTR, DWORD_PTR)
    {
        PostMessageW(reinterpret_cast<HWND>(window), WM_TIMER, TickTimer::kTimerId, 0);
    }

    void arm(TickPacer::Duration wait)
    {
        if (mechanism_ == Mechanism::mmtimer) {
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
            timeSetEvent(ms < 1 ? 1U : static_cast<UINT>(ms), 1, ring, reinterpret_cast<DWORD_PTR>(window_),
                         TIME_ONESHOT | TIME_CALLBACK_FUNCTION);
        } else {
            LARGE_INTEGER due;
            due.QuadPart = -(wait.count() + 99) / 100;  // relative, in 100 ns steps
            SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
        }
    }

    Mechanism mechanism_;
    HWND window_;
    HANDLE timer_ = nullptr;
    TickPacer pacer_;
    bool running_ = false;
};

TickRecorder* recorder = nullptr;
TickTimer* timer1 = nullptr;
OtherAlarm* other = nullptr;

void alarmRang()
{
    if (timer1 != nullptr ? timer1->due() : other->due()) {
        recorder->tick();
        timer1 != nullptr ? timer1->ticked() : other->ticked();
    }
}

LRESULT CALLBACK limitProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == TickTimer::kTimerId) {
        alarmRang();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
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

    const Mechanism mechanism = mechanismFrom(argc, argv);
    TickTimer tickTimer(hwnd);
    OtherAlarm otherAlarm(mechanism, hwnd);
    const auto setPeriod = [&](int milliseconds) {
        mechanism == Mechanism::settimer ? tickTimer.setPeriod(milliseconds) : otherAlarm.setPeriod(milliseconds);
    };
    TickRecorder tickRecorder(ProbeOptions::parse(argc, argv), [&] { setPeriod(1); },
                              [&] { setPeriod(0); PostQuitMessage(0); });
    timer1 = mechanism == Mechanism::settimer ? &tickTimer : nullptr;
    other = &otherAlarm;
    recorder = &tickRecorder;
    tickRecorder.painted();  // nothing to paint: the run starts at once

    MSG message{};
    HANDLE waitable = otherAlarm.waitable();
    if (waitable == nullptr) {
        // The game's own message loop.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            DispatchMessageW(&message);
        }
        return 0;
    }
    for (;;) {
        if (MsgWaitForMultipleObjects(1, &waitable, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) {
            alarmRang();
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
