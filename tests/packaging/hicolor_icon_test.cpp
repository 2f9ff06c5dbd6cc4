/*
 * Checks that hicolorIcon turns the pixel art into square desktop icons. Each size holds the
 * largest whole enlargement of the full or half-size art, centred on a transparent rim, with no
 * blended colours. The small sizes share one half-size drawing that keeps both eyes, and it
 * refuses what it cannot draw sharply.
 */
#include "packaging/icons/hicolor_icon.h"

#include <array>
#include <set>
#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kTransparent = 0;
constexpr std::uint32_t kBlack = 0xFF000000U;

// Packs an Rgb as opaque ARGB with alpha in the top byte, so art colours compare directly with
// icon pixels; r=0, g=128, b=0 gives 0xFF008000.
std::uint32_t argbOf(Rgb c) { return 0xFF000000U | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// drawn is the side of the art block inside an icon of side size; 22 holds a 16-pixel drawing with
// a 3-pixel rim.
struct SizeCase {
    int size;
    int drawn;
};

class IconSize : public testing::TestWithParam<SizeCase> {};

// Every size the desktop asks for: the largest whole enlargement of the full or half-size art,
// centred, the rim transparent, and inside only the art's own colours (nothing blended).
TEST_P(IconSize, HoldsTheLargestWholeEnlargementCentredAndUnblurred)
{
    const auto [size, drawn] = GetParam();
    const PixelArt& art = iconPicture();
    // Any inside pixel whose colour is outside this set can only come from smoothing.
    std::set<std::uint32_t> artColours;
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) artColours.insert(argbOf(art.colourAt(x, y)));
    }

    const HicolorIcon icon = hicolorIcon(art, size);
    ASSERT_EQ(icon.size, size);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size));
    EXPECT_EQ(icon.drawnSize, drawn);
    // This is the rim on each side: for size 24 and drawn 16, (24 - 16) / 2 = 4.
    const int margin = (size - drawn) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool inside = x >= margin && x < margin + drawn && y >= margin && y < margin + drawn;
            if (inside) {
                ASSERT_TRUE(artColours.contains(icon.at(x, y))) << "blended pixel at " << x << "," << y;
            } else {
                ASSERT_EQ(icon.at(x, y), kTransparent) << "rim pixel at " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopSizes, IconSize,
    testing::Values(SizeCase{16, 16}, SizeCase{22, 16}, SizeCase{24, 16}, SizeCase{32, 32}, SizeCase{48, 48},
        SizeCase{64, 64}, SizeCase{128, 128}, SizeCase{256, 256}),
    [](const auto& info) { return "px" + std::to_string(info.param.size); });

TEST(HicolorIcon, WholeMultiplesOfTheFullArtAreItsPixelsAsSquareBlocks)
{
    const PixelArt& art = iconPicture();
    for (const int factor : {1, 2, 4, 8}) {
        // At width times factor, each art pixel must become a factor-by-factor block, so x /
        // factor finds its source.
        const HicolorIcon icon = hicolorIcon(art, art.width * factor);
        for (int y = 0; y < icon.size; ++y) {
            for (int x = 0; x < icon.size; ++x) {
                ASSERT_EQ(icon.at(x, y), argbOf(art.colourAt(x / factor, y / factor)))
                    << "x" << factor << " at " << x << "," << y;
            }
        }
    }
}

// The small sizes share one half-size drawing: 48 px is the 16 px icon tripled, and 22 and 24 px
// hold it unchanged in their middle.
TEST(HicolorIcon, SmallSizesShareTheHalfSizeDrawing)
{
    const PixelArt& art = iconPicture();
    const HicolorIcon small = hicolorIcon(art, 16);
    const HicolorIcon large = hicolorIcon(art, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) ASSERT_EQ(large.at(x, y), small.at(x / 3, y / 3)) << x << "," << y;
    }
    for (const int size : {22, 24}) {
        const HicolorIcon framed = hicolorIcon(art, size);
        // 22 and 24 leave rims of 3 and 4, so the 16-pixel drawing sits whole at that offset.
        const int margin = (size - 16) / 2;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) ASSERT_EQ(framed.at(margin + x, margin + y), small.at(x, y)) << size;
        }
    }
}

// Halving by taking every other pixel must not lose the face: both eyes stay, apart.
TEST(HicolorIcon, HalfSizeDrawingKeepsBothEyes)
{
    const HicolorIcon small = hicolorIcon(iconPicture(), 16);
    int leftEye = 0, rightEye = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Only opaque black counts. Columns below 5 belong to the left eye, so both counts
            // reaching 4 shows the eyes stayed apart.
            if (small.at(x, y) != kBlack) continue;
            (x < 5 ? leftEye : rightEye) += 1;
        }
    }
    EXPECT_GE(leftEye, 4);
    EXPECT_GE(rightEye, 4);
}

TEST(HicolorIcon, RefusesPicturesAndSizesItCannotDrawSharply)
{
    constexpr std::array<std::string_view, 4> rows{"K", "K", "K", "K"};
    constexpr std::array palette{PaletteEntry{'K', Rgb{}}};
    // A 1 by 4 picture and a 15 px request must each be refused with std::invalid_argument.
    const PixelArt tall{1, 4, rows, palette};
    EXPECT_THROW(hicolorIcon(tall, 16), std::invalid_argument);
    EXPECT_THROW(hicolorIcon(iconPicture(), 15), std::invalid_argument);
}

}  // namespace
