// Writes the game's icon as a PNG of one desktop icon size: tolmaro_hicolor_icon SIZE OUT.png
// The build runs it once for every size the desktop looks for.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QImage>

#include "assets/pixel_art.h"
#include "packaging/icons/hicolor_icon.h"

int main(int argc, char** argv)
{
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 1) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png\n", argv[0]);
        return 2;
    }
    try {
        const HicolorIcon icon = hicolorIcon(iconPicture(), size);
        QImage image(size, size, QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                image.setPixel(x, y, icon.at(x, y));
            }
        }
        if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
