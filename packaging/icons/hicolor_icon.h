#pragma once

#include <cstdint>
#include <vector>

#include "assets/pixel_art.h"

// A square desktop icon of `size` pixels, as 0xAARRGGBB words row by row from the top-left.
struct HicolorIcon {
    int size = 0;
    int drawnSize = 0;  // the side of the picture inside it, centred on a transparent square
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

// The picture at `size` pixels, never blurred: enlarged by a whole factor, from its full art or from
// the art at half size (every other pixel), whichever makes it the larger without leaving the
// square. Throws std::invalid_argument for a picture that is not an even-sided square, or a size
// below half the picture's.
HicolorIcon hicolorIcon(const PixelArt& art, int size);
