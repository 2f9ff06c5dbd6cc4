// The Windows limit for the game's pacing: the game's own Timer1 on a window that is never shown
// (a message-only window, which draws nothing and takes no input), waiting on the same deadlines
// and doing nothing at each tick. What the floor and the game lose against this is drawing;
// what this loses against the Linux limit is the timer itself.
#include <windows.h>

#include "tick_recorder.h"
#include "window/win32/tick_timer.h"

namespace {

TickRecorder* recorder = nullptr;
TickTimer* timer = nullptr;

LRESULT CALLBACK limitProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == TickTimer::kTimerId && timer != nullptr) {
        if (timer->due()) {
            recorder->tick();
            timer->ticked();
        }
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

    TickTimer tickTimer(hwnd);
    TickRecorder tickRecorder(ProbeOptions::parse(argc, argv), [&] { tickTimer.setPeriod(1); },
                              [&] { tickTimer.setPeriod(0); PostQuitMessage(0); });
    timer = &tickTimer;
    recorder = &tickRecorder;
    tickRecorder.painted();  // nothing to paint: the run starts at once
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
