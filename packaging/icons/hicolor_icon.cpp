#include "packaging/icons/hicolor_icon.h"

#include <stdexcept>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000U;

std::uint32_t argb(Rgb colour)
{
    return kOpaque | (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
}

}  // namespace

HicolorIcon hicolorIcon(const PixelArt& art, int size)
{
    if (art.width != art.height || art.width < 2 || art.width % 2 != 0) {
        throw std::invalid_argument("icons are drawn from an even-sided square picture");
    }
    const int full = art.width;
    const int half = full / 2;
    if (size < half) {
        throw std::invalid_argument("an icon cannot be smaller than half its picture");
    }
    // Whole multiples only: a 48 px icon is the half-size art three times over, 64 px the full
    // art twice; 22 and 24 px hold the half-size art once with a transparent rim.
    const int fromFull = size / full * full;
    const int fromHalf = size / half * half;
    const bool useFull = fromFull >= fromHalf;
    const int drawn = useFull ? fromFull : fromHalf;
    const int factor = drawn / (useFull ? full : half);
    const int margin = (size - drawn) / 2;

    HicolorIcon icon{size, drawn, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size), 0)};
    for (int y = 0; y < drawn; ++y) {
        for (int x = 0; x < drawn; ++x) {
            // Halving takes the lower-right pixel of each 2 x 2 block: the nearest to its centre.
            const int artX = useFull ? x / factor : x / factor * 2 + 1;
            const int artY = useFull ? y / factor : y / factor * 2 + 1;
            icon.pixels[static_cast<std::size_t>((margin + y) * size + margin + x)] = argb(art.colourAt(artX, artY));
        }
    }
    return icon;
}
