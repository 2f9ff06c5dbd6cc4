#include "window/win32/ico_file.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kPaletteSize = 16;

void put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFU));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, value & 0xFFFFU);
    put16(out, value >> 16);
}

// Rows of a Windows bitmap are padded to whole 32-bit words.
unsigned rowBytes(int width, int bitsPerPixel) { return static_cast<unsigned>((width * bitsPerPixel + 31) / 32 * 4); }

}  // namespace

std::vector<std::uint8_t> sixteenColourIcon(const PixelArt& art)
{
    if (art.width <= 0 || art.height <= 0 || art.width > 256 || art.height > 256) {
        throw std::invalid_argument("an icon is 1 to 256 pixels on each side");
    }
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(art.width * art.height));
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const Rgb colour = art.colourAt(x, y);
            auto found = std::find(palette.begin(), palette.end(), colour);
            if (found == palette.end()) {
                if (palette.size() == kPaletteSize) {
                    throw std::invalid_argument("a 16-colour icon cannot hold more than 16 colours");
                }
                found = palette.insert(palette.end(), colour);
            }
            indices.push_back(static_cast<std::uint8_t>(found - palette.begin()));
        }
    }
    palette.resize(kPaletteSize);  // unused entries stay black

    const unsigned colourRow = rowBytes(art.width, 4);
    const unsigned maskRow = rowBytes(art.width, 1);
    const auto height = static_cast<unsigned>(art.height);
    const unsigned imageBytes = 40 + kPaletteSize * 4 + (colourRow + maskRow) * height;
    constexpr unsigned kHeaderBytes = 6 + 16;

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + imageBytes);
    // ICONDIR and its one ICONDIRENTRY; 256 is written as 0.
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out.push_back(static_cast<std::uint8_t>(art.width & 0xFF));
    out.push_back(static_cast<std::uint8_t>(art.height & 0xFF));
    out.push_back(kPaletteSize);
    out.push_back(0);
    put16(out, 1);  // planes
    put16(out, 4);  // bits per pixel
    put32(out, imageBytes);
    put32(out, kHeaderBytes);
    // BITMAPINFOHEADER: the height counts the colour image and the transparency mask together.
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(art.width));
    put32(out, 2 * height);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);  // BI_RGB
    put32(out, (colourRow + maskRow) * height);
    put32(out, 0);
    put32(out, 0);
    put32(out, kPaletteSize);
    put32(out, 0);
    for (const Rgb& colour : palette) {
        out.insert(out.end(), {colour.b, colour.g, colour.r, 0});
    }
    // The colour image, bottom row first, two pixels a byte, high nibble on the left.
    for (int y = art.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < art.width; ++x) {
            const std::uint8_t index = indices[static_cast<std::size_t>(y * art.width + x)];
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The mask: all zero, every pixel opaque.
    out.insert(out.end(), static_cast<std::size_t>(maskRow * height), 0);
    return out;
}
