// Writes the program's two icon files from the built-in pixel art, so the .exe and the window share
// one picture: the program file's icon at the sizes Explorer and the taskbar ask for (16, 24, 32 and
// 48 px as bitmaps, 256 px as PNG), each the art enlarged by a whole factor as the desktop icons
// are, and the window's own 16-colour 32 x 32 icon.
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "assets/pixel_art.h"
#include "packaging/icons/hicolor_icon.h"
#include "window/win32/ico_file.h"

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The icon as a PNG file with its alpha, written by libpng; nothing in it depends on the time.
IconImage pngIconImage(const HicolorIcon& icon)
{
    IconImage image{icon.size, 32, 0, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    std::vector<png_byte> rows(static_cast<std::size_t>(icon.size * icon.size * 4));
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const std::uint32_t argb = icon.pixels[i];
        rows[i * 4 + 0] = static_cast<png_byte>(argb >> 16);
        rows[i * 4 + 1] = static_cast<png_byte>(argb >> 8);
        rows[i * 4 + 2] = static_cast<png_byte>(argb);
        rows[i * 4 + 3] = static_cast<png_byte>(argb >> 24);
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the icon");
    }
    png_set_write_fn(png, &image.bytes, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(icon.size), static_cast<png_uint_32>(icon.size), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < icon.size; ++y) {
        png_write_row(png, &rows[static_cast<std::size_t>(y * icon.size * 4)]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return image;
}

std::vector<std::uint8_t> programFileIcon(const PixelArt& art)
{
    std::vector<IconImage> images;
    for (const int size : {16, 24, 32, 48}) {
        const HicolorIcon icon = hicolorIcon(art, size);
        images.push_back(argbIconImage(size, icon.pixels));
    }
    images.push_back(pngIconImage(hicolorIcon(art, 256)));
    return iconFile(images);
}

void write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_icon PROGRAM_FILE_ICON.ico WINDOW_ICON.ico\n";
        return 2;
    }
    try {
        write(argv[1], programFileIcon(iconPicture()));
        write(argv[2], sixteenColourIcon(iconPicture()));
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
