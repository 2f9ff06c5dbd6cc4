#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "assets/pixel_art.h"

// Icon files, written in plain C++ so that the build can make the program's icons before the
// program exists.

// One image of an icon file: a bitmap as Windows stores it (a BITMAPINFOHEADER, its palette, the
// colour rows and the transparency mask) or a whole PNG file, as Windows Vista and later read
// 256 px images.
struct IconImage {
    int size = 0;  // pixels on each side, 1 to 256
    int bitsPerPixel = 0;
    int colours = 0;  // palette entries; 0 for none
    std::vector<std::uint8_t> bytes;
};

// The bytes of a .ico file holding the images in the order given.
std::vector<std::uint8_t> iconFile(std::span<const IconImage> images);

// A 32-bit image with its own transparency from a square of 0xAARRGGBB words, row by row from
// the top-left.
IconImage argbIconImage(int size, std::span<const std::uint32_t> pixels);

// The bytes of a .ico file holding one 16-colour (4 bits per pixel), fully opaque image of the
// picture. Throws std::invalid_argument for a picture of more than 16 colours.
std::vector<std::uint8_t> sixteenColourIcon(const PixelArt& art);
