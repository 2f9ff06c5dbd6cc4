#pragma once

#include <windows.h>

// The window is designed in pixels at 96 dots per inch. On a scaled screen every length L of the
// design becomes MulDiv(L, dpi, 96): the nearest whole pixel, halves rounded up (294 x 275 at
// 96 dpi, 441 x 413 at 144, 588 x 550 at 192).
inline constexpr int kDesignDpi = 96;

inline int scaled(int designPixels, int dpi) { return MulDiv(designPixels, dpi, kDesignDpi); }

// The dots per inch of the monitor the window is on: GetDpiForWindow where Windows has it
// (Windows 10 from version 1607), the system's setting before that.
int windowDpi(HWND window);
