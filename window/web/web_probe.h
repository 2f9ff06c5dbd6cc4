#pragma once

#include "window/form_core.h"
#include "window/view.h"

// What a test build of the page may watch or steer; the game itself runs without one.
class WebProbe : public FormWatcher {
public:
    // The view the rules draw through, given the window's own.
    virtual View& viewFor(View& window) { return window; }
};
