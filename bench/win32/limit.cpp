// The Windows limit for the game's pacing: the game's own Timer1 on a window that is never shown
// (a message-only window, which draws nothing and takes no input), paced as Form1's core paces it
// and doing nothing at each tick. What the floor and the game lose against this is drawing; what
// this loses against the Linux limit is the timer itself.
#include <windows.h>

#include "paced_ticks.h"
#include "tick_recorder.h"
#include "window/win32/timer1.h"

namespace {

PacedTicks* ticks = nullptr;

LRESULT CALLBACK limitProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == Timer1::kTimerId && ticks != nullptr) {
        ticks->alarmRang();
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

    Timer1 timer1;
    timer1.ringAt(hwnd);

    TickRecorder* recorder = nullptr;
    PacedTicks pacedTicks(timer1, [&] { recorder->tick(); });
    TickRecorder tickRecorder(ProbeOptions::parse(argc, argv), [&] { pacedTicks.start(); },
                              [&] { pacedTicks.stop(); PostQuitMessage(0); });
    recorder = &tickRecorder;
    ticks = &pacedTicks;
    tickRecorder.painted();  // nothing to paint: the run starts at once

    // The game's own message loop.
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
