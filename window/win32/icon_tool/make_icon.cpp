// Writes the program's icon file from the built-in pixel art, so the .exe and the window share
// one picture.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "assets/pixel_art.h"
#include "window/win32/ico_file.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_icon OUTPUT.ico\n";
        return 2;
    }
    try {
        const auto bytes = sixteenColourIcon(iconPicture());
        std::ofstream file(argv[1], std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << "make_icon: cannot write " << argv[1] << '\n';
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
