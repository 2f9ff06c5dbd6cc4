#pragma once

#include <windows.h>

#include "rules/game_state.h"
#include "window/view.h"

// What a test build of the window may watch or steer; the game itself runs without one.
class WindowProbe {
public:
    virtual ~WindowProbe() = default;

    // The view the rules draw through, given the window's own.
    virtual View& viewFor(View& window) { return window; }
    // Form1 is on screen and ready for input.
    virtual void shown(HWND /*form*/) {}
    // A key went down; called before the rules see it.
    virtual void keyDown(GameState& /*state*/, int /*keyCode*/) {}
    // Timer1 rang while a handler (the end-of-game message) was still open, and was held back.
    virtual void tickHeld() {}
};
