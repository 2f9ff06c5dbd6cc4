#pragma once
// What the tests that play the real window need from outside the rules: START pressed as its click
// would, the bird dropped on the head, the GAME OVER box found on screen, and a poll that keeps
// running inside whichever message loop runs, the box's own included.
#include <windows.h>

#include <functional>

#include "rules/game_state.h"
#include "window/win32/form1.h"

// START activated as a click on it does.
inline void clickStart(HWND form)
{
    PostMessageW(form, WM_COMMAND, MAKEWPARAM(Form1::kCommand1Id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(form, Form1::kCommand1Id)));
}

// The bird, standing still, where the head is: the tick about to run ends the game.
inline void putBirdOnHead(GameState& state)
{
    state.birdX = state.headX;
    state.birdY = state.headY;
    state.birdVX = 0;
    state.birdVY = 0;
}

// The end-of-game message box owned by `form`, or null while none is open.
inline HWND gameOverBox(HWND form)
{
    for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", L"GAME OVER"); box != nullptr;
         box = FindWindowExW(nullptr, box, L"#32770", L"GAME OVER")) {
        if (GetWindow(box, GW_OWNER) == form) {
            return box;
        }
    }
    return nullptr;
}

// Calls `step` every few milliseconds on this thread, from whatever message loop is running, until
// it returns false. One poll at a time.
class Poll {
public:
    static void start(std::function<bool()> step)
    {
        step_ = std::move(step);
        id_ = SetTimer(nullptr, 0, 10, ring);
    }

private:
    static void CALLBACK ring(HWND, UINT, UINT_PTR, DWORD)
    {
        if (id_ != 0 && !step_()) {
            KillTimer(nullptr, id_);
            id_ = 0;
        }
    }

    static inline std::function<bool()> step_;
    static inline UINT_PTR id_ = 0;
};
