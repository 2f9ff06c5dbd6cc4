/*
 * Returns a pixel's colour by checking the coordinates, reading the letter at row y and column x,
 * and then returning the first palette entry whose letter matches.
 */
#include "assets/pixel_art.h"

#include <stdexcept>
#include <string>

Rgb PixelArt::colourAt(int x, int y) const
{
    if (x < 0 || x >= width || y < 0 || y >= height) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the picture");
    }
    const char letter = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    for (const PaletteEntry& entry : palette) {
        if (entry.letter == letter) {
            return entry.colour;
        }
    }
    throw std::logic_error(std::string("letter '") + letter + "' is not in the picture's palette");
}
