/*
 * Builds .ico files in memory, with every number written little-endian through put16 and put32.
 * iconFile writes the directory, then one entry for each image, then the images' bytes in the same
 * order. argbIconImage and sixteenColourIcon each build one bitmap image: a header, an optional
 * palette, the colour rows from the bottom row up, then a one-bit mask. sixteenColourIcon wraps
 * its single image in iconFile. checkSize keeps each side between 1 and 256, since a directory
 * entry stores the side in one byte.
 */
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

// BITMAPINFOHEADER of an icon image: the height counts the colour image and the mask together.
void putBitmapHeader(std::vector<std::uint8_t>& out, int size, int bitsPerPixel, int colours)
{
    const auto side = static_cast<unsigned>(size);
    put32(out, 40);
    put32(out, side);
    // The doubled height covers the colour rows and the mask rows stacked together.
    put32(out, 2 * side);
    put16(out, 1);
    put16(out, static_cast<unsigned>(bitsPerPixel));
    put32(out, 0);  // BI_RGB
    // The image size is colour plus mask, e.g. side 32 at 32 bits gives (128 + 4) * 32 = 4224
    // bytes.
    put32(out, (rowBytes(size, bitsPerPixel) + rowBytes(size, 1)) * side);
    put32(out, 0);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(colours));
    put32(out, 0);
}

void checkSize(int size)
{
    if (size <= 0 || size > 256) {
        throw std::invalid_argument("an icon is 1 to 256 pixels on each side");
    }
}

}  // namespace

std::vector<std::uint8_t> iconFile(std::span<const IconImage> images)
{
    constexpr unsigned kDirectoryBytes = 6;
    constexpr unsigned kEntryBytes = 16;
    std::vector<std::uint8_t> out;
    // ICONDIR, then one ICONDIRENTRY an image; 256 is written as 0.
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<unsigned>(images.size()));
    // The first image starts right after the directory and all entries, e.g. five images give 6 +
    // 5 * 16 = 86; each entry's offset then adds the sizes of the images before it.
    auto offset = static_cast<std::uint32_t>(kDirectoryBytes + kEntryBytes * images.size());
    for (const IconImage& image : images) {
        checkSize(image.size);
        // 256 & 0xFF is 0, which is how the format stores 256; checkSize has already ruled out
        // anything above 256.
        out.push_back(static_cast<std::uint8_t>(image.size & 0xFF));
        out.push_back(static_cast<std::uint8_t>(image.size & 0xFF));
        out.push_back(static_cast<std::uint8_t>(image.colours));
        out.push_back(0);
        put16(out, 1);  // planes
        put16(out, static_cast<unsigned>(image.bitsPerPixel));
        put32(out, static_cast<std::uint32_t>(image.bytes.size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(image.bytes.size());
    }
    for (const IconImage& image : images) {
        out.insert(out.end(), image.bytes.begin(), image.bytes.end());
    }
    return out;
}

IconImage argbIconImage(int size, std::span<const std::uint32_t> pixels)
{
    checkSize(size);
    if (pixels.size() != static_cast<std::size_t>(size * size)) {
        throw std::invalid_argument("an icon image needs one pixel for each place of its square");
    }
    IconImage image{size, 32, 0, {}};
    std::vector<std::uint8_t>& out = image.bytes;
    putBitmapHeader(out, size, 32, 0);
    // The colour image, bottom row first, as blue, green, red and alpha bytes.
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            // Each 0xAARRGGBB word, written low byte first, comes out as blue, green, red, alpha.
            put32(out, pixels[static_cast<std::size_t>(y * size + x)]);
        }
    }
    // The mask, for programs that ignore the alpha: a set bit is a transparent pixel.
    const unsigned maskRow = rowBytes(size, 1);
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < size; ++x) {
            // Only a fully transparent pixel (alpha 0) gets a mask bit, counted from the high bit:
            // x = 9 sets 0x40 in byte 1.
            if ((pixels[static_cast<std::size_t>(y * size + x)] >> 24) == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return image;
}

std::vector<std::uint8_t> sixteenColourIcon(const PixelArt& art)
{
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(art.width * art.height));
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const Rgb colour = art.colourAt(x, y);
            auto found = std::find(palette.begin(), palette.end(), colour);
            if (found == palette.end()) {
                // Colours get indices in the order they are first met, scanning from the top-left;
                // the 17th distinct colour throws.
                if (palette.size() == kPaletteSize) {
                    throw std::invalid_argument("a 16-colour icon cannot hold more than 16 colours");
                }
                found = palette.insert(palette.end(), colour);
            }
            indices.push_back(static_cast<std::uint8_t>(found - palette.begin()));
        }
    }
    palette.resize(kPaletteSize);  // unused entries stay black
    if (art.width != art.height) {
        throw std::invalid_argument("an icon is square");
    }

    const int size = art.width;
    IconImage image{size, 4, kPaletteSize, {}};
    std::vector<std::uint8_t>& out = image.bytes;
    putBitmapHeader(out, size, 4, kPaletteSize);
    for (const Rgb& colour : palette) {
        out.insert(out.end(), {colour.b, colour.g, colour.r, 0});
    }
    // The colour image, bottom row first, two pixels a byte, high nibble on the left.
    const unsigned colourRow = rowBytes(size, 4);
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < size; ++x) {
            const std::uint8_t index = indices[static_cast<std::size_t>(y * size + x)];
            // An even x takes the high nibble and the next odd x the low one: indices 3 then 5
            // make the byte 0x35.
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The mask: all zero, every pixel opaque.
    out.insert(out.end(), static_cast<std::size_t>(rowBytes(size, 1) * static_cast<unsigned>(size)), 0);
    return iconFile(std::span(&image, 1));
}
