#pragma once

#include <cstdint>
#include <vector>

#include "assets/pixel_art.h"

// The bytes of a .ico file holding one 16-colour (4 bits per pixel), fully opaque image of the
// picture. Plain C++ so that the build can make the program's icon before the program exists.
// Throws std::invalid_argument for a picture of more than 16 colours.
std::vector<std::uint8_t> sixteenColourIcon(const PixelArt& art);
