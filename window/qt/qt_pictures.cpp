/*
 * Turns the pixel art's Rgb colours into Qt's: one colour as a QColor, a picture as an image.
 */
#include "window/qt/qt_pictures.h"

QColor toColour(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

QImage toImage(const PixelArt& art)
{
    // RGB32 stores every pixel fully opaque.
    QImage image(art.width, art.height, QImage::Format_RGB32);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const Rgb colour = art.colourAt(x, y);
            image.setPixel(x, y, qRgb(colour.r, colour.g, colour.b));
        }
    }
    return image;
}
