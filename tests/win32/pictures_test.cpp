// The shared pixel art turned into Windows' own pictures: bitmaps for the sprites, and the icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "window/win32/ico_file.h"
#include "window/win32/sprite_window.h"

namespace {

// Reads a bitmap back as 32-bit pixels, top row first, and compares each one with the art.
void expectSamePixels(HBITMAP bitmap, const PixelArt& art, const std::string& name)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = art.width;
    // A negative height asks for top-down rows, so row y of the buffer is row y of the art.
    format.bmiHeader.biHeight = -art.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // 32-bit rows need no padding, so width × height quads hold the whole picture.
    std::vector<RGBQUAD> pixels(static_cast<std::size_t>(art.width * art.height));
    HDC dc = GetDC(nullptr);
    // GetDIBits returns the number of rows copied, 0 on failure; the screen DC only serves the
    // format conversion.
    const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(art.height), pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    ASSERT_EQ(rows, art.height) << name;
    int wrong = 0;
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const RGBQUAD got = pixels[static_cast<std::size_t>(y * art.width + x)];
            const Rgb want = art.colourAt(x, y);
            // Only red, green and blue are compared; the fourth byte of each quad is ignored.
            if (got.rgbRed != want.r || got.rgbGreen != want.g || got.rgbBlue != want.b) {
                ADD_FAILURE() << name << " differs at (" << x << ", " << y << ")";
                // Reporting stops after five wrong pixels so that one broken picture does not
                // flood the output.
                if (++wrong == 5) return;
            }
        }
    }
}

TEST(Pictures, SpriteBitmapsAreTheArtPixelForPixel)
{
    struct Named {
        std::string name;
        const PixelArt& art;
    };
    const std::array pictures{Named{"head", headPicture()}, Named{"bird", birdPicture()}, Named{"card 1", cardPicture(1)},
                              Named{"card 5", cardPicture(5)}};
    for (const Named& picture : pictures) {
        HBITMAP bitmap = bitmapFromPixelArt(picture.art);
        BITMAP info;
        GetObjectW(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, picture.art.width) << picture.name;
        EXPECT_EQ(info.bmHeight, picture.art.height) << picture.name;
        expectSamePixels(bitmap, picture.art, picture.name);
        DeleteObject(bitmap);
    }
}

TEST(Pictures, IconFileLoadsAsTheIconArtWithSixteenColours)
{
    const std::vector<std::uint8_t> file = sixteenColourIcon(iconPicture());
    ASSERT_GT(file.size(), 22U);
    EXPECT_EQ(file[4], 1) << "one image";
    EXPECT_EQ(file[8], 16) << "16 colours";
    // Windows loads the image the way it loads an icon resource.
    std::vector<std::uint8_t> image(file.begin() + 22, file.end());
    // The image starts after the 6-byte header and one 16-byte directory entry; TRUE marks it as
    // an icon, 0x00030000 is the format version this API expects, and 32×32 is the size asked for.
    HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000, 32, 32, 0);
    ASSERT_NE(icon, nullptr);
    ICONINFO parts;
    // GetIconInfo hands back new copies of the colour and mask bitmaps, which the caller owns and
    // deletes below.
    ASSERT_TRUE(GetIconInfo(icon, &parts));
    expectSamePixels(parts.hbmColor, iconPicture(), "icon");
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    DestroyIcon(icon);
}

TEST(Pictures, IconRefusesMoreThanSixteenColours)
{
    // Seventeen distinct colours, keys 'a' to 'q' with red 0 to 160, one pixel each in a 17×1
    // picture: one more than an icon of sixteen colours can hold.
    std::array<PaletteEntry, 17> palette{};
    std::string row;
    for (int i = 0; i < 17; ++i) {
        palette[static_cast<std::size_t>(i)] = {static_cast<char>('a' + i), Rgb{static_cast<std::uint8_t>(i * 10), 0, 0}};
        row += static_cast<char>('a' + i);
    }
    const std::array<std::string_view, 1> rows{row};
    const PixelArt tooColourful{17, 1, rows, palette};
    EXPECT_THROW(sixteenColourIcon(tooColourful), std::invalid_argument);
}

}  // namespace
