#pragma once

#include <windows.h>

#include "window/form_core.h"

// What a test build of the window may watch or steer; the game itself runs without one. As the
// core's probe it also sees each key before the rules do and each tick held back by the
// end-of-game message, and may stand in front of the core for the rules.
class WindowProbe : public FormProbe {
public:
    // Form1 is on screen and ready for input.
    virtual void shown(HWND /*form*/) {}
};
