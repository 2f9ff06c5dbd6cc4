#pragma once

#include <QColor>
#include <QImage>

#include "assets/pixel_art.h"

// The built-in pixel art as Qt images: one image pixel per picture pixel, fully opaque.
QImage toImage(const PixelArt& art);

QColor toColour(Rgb colour);
