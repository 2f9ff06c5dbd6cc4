#pragma once

#include "window/win32/window_probe.h"

// Creates Form1, shows it and runs its message loop until it is closed; returns the exit status.
// `probe` may be null (the game) or watch the window (a test build).
int runForm1(WindowProbe* probe);
