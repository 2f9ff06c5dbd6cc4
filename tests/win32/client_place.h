#pragma once

#include <windows.h>

// A control's rectangle in its window's client coordinates, where the game places it.
inline RECT clientPlace(HWND window, HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
