// Writes one of the built-in pictures as a PNG file, enlarged by a whole factor if asked:
//   tolmaro_picture_png head|icon|bird|card1..card5 OUT.png [SCALE]
// It shows the pixel art big enough to review.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QImage>

#include "assets/pixel_art.h"
#include "window/qt/qt_pictures.h"

namespace {

const PixelArt* pictureNamed(std::string_view name)
{
    if (name == "head") return &headPicture();
    if (name == "icon") return &iconPicture();
    if (name == "bird") return &birdPicture();
    if (name.size() == 5 && name.substr(0, 4) == "card" && name[4] >= '1' && name[4] <= '5') {
        return &cardPicture(name[4] - '0');
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    const PixelArt* picture = argc >= 3 ? pictureNamed(argv[1]) : nullptr;
    const int scale = argc >= 4 ? std::atoi(argv[3]) : 1;
    if (picture == nullptr || scale < 1 || argc > 4) {
        std::fprintf(stderr, "usage: %s head|icon|bird|card1..card5 OUT.png [SCALE]\n", argv[0]);
        return 2;
    }
    const QImage image = toImage(*picture);
    const QImage enlarged = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!enlarged.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
