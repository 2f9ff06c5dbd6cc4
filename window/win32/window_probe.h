#pragma once

#include <windows.h>

#include "window/form_core.h"
#include "window/view.h"

// What a test build of the window may watch or steer; the game itself runs without one. As the
// core's watcher it also sees each key before the rules do and each tick held back by the
// end-of-game message.
class WindowProbe : public FormWatcher {
public:
    // The view the rules draw through, given the window's own.
    virtual View& viewFor(View& window) { return window; }
    // Form1 is on screen and ready for input.
    virtual void shown(HWND /*form*/) {}
};
