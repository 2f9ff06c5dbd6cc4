#pragma once

#include <windows.h>

#include "window/form_core.h"

// The field held as Z held, through the window's own pointer messages: the left mouse button, and
// fingers and pens as WM_POINTER messages where Windows sends them (8 and later; Windows 7 turns
// touches and pens into mouse messages). Only presses on the field itself reach `form`: sprites
// and the label let them through to it, START takes its own. The mouse is captured from press to
// release so that its leaving the field and its release outside are seen; fingers and pens are
// Windows' own to capture. Nothing here moves the focus or sets the cursor.
//
// Form1's window procedure offers every message here first: true means it was the field's and is
// used up (handled, so that Windows does not turn a finger into a second, mouse, press as well).
bool fieldPointerMessage(HWND form, FormCore& core, UINT message, WPARAM wParam, LPARAM lParam);
