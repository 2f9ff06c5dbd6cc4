#pragma once

#include <windows.h>

#include "assets/pixel_art.h"
#include "window/win32/screen_scale.h"

// A picture box: a child window filled with one colour, optionally with a single-line border,
// showing a picture from its inner top-left corner (clipped by the box), scaled with the screen
// nearest-neighbour: every screen pixel takes the colour of one art pixel, never a blend.
struct SpriteLook {
    HBITMAP picture = nullptr;  // may be null: a plain coloured box
    COLORREF background = RGB(0, 0, 0);
    bool border = false;
    int dpi = kDesignDpi;  // the screen's, which the picture is scaled to
};

// Registers the picture-box window class once per program.
void registerSpriteClass(HINSTANCE instance);

// Creates a hidden picture box of `width` x `height` pixels (border included). The look must
// outlive the window.
HWND createSprite(HWND parent, const SpriteLook& look, int width, int height);

// A native 32-bit bitmap with the picture's pixels; the caller owns it.
HBITMAP bitmapFromPixelArt(const PixelArt& art);

inline COLORREF toColorRef(Rgb colour) { return RGB(colour.r, colour.g, colour.b); }
