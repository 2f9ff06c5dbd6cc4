#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// One letter of a picture's rows and the colour it stands for.
struct PaletteEntry {
    char letter;
    Rgb colour;
};

// A built-in picture: `height` rows of `width` letters, each letter looked up in the palette.
// Every window turns these into its own native images; nothing is loaded from files.
struct PixelArt {
    int width = 0;
    int height = 0;
    std::span<const std::string_view> rows;
    std::span<const PaletteEntry> palette;

    // The colour of pixel (x, y), counted from the top-left corner.
    Rgb colourAt(int x, int y) const;
};

const PixelArt& headPicture();          // 32 x 32: dark green face with two eyes
const PixelArt& birdPicture();          // 32 x 32: magenta bird with sunglasses and beak
const PixelArt& cardPicture(int digit); // 30 x 30: bold black digit 1 .. 5 on white
const PixelArt& iconPicture();          // 32 x 32: the head's face with the eyes lower
