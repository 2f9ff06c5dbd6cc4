#pragma once

#include <cstdint>

#include "assets/pixel_art.h"
#include "window/view.h"

// The window's geometry and colours, in pixels at 96 dots per inch, shared by every window.
namespace layout {

inline constexpr char kCaption[] = "Tolmaro";

inline constexpr int kClientWidth = 294;
inline constexpr int kClientHeight = 275;
// The field is 4500 units on each axis, stretched over the client area (a little wider than high).
inline constexpr std::int64_t kFieldUnits = 4500;

// Playfield units to client pixels. The one rounding rule for places: toward negative infinity
// (floor of x * 294 / 4500), so that a sprite far left or above lands as far outside as the rules
// put it. Box sizes below are fixed, the design's sizes rounded to the nearest pixel.
constexpr int unitsToPixels(std::int64_t units, int pixelsAcrossField)
{
    const std::int64_t scaled = units * pixelsAcrossField;
    const std::int64_t quotient = scaled / kFieldUnits;
    return static_cast<int>(quotient * kFieldUnits > scaled ? quotient - 1 : quotient);
}
constexpr int unitsToPixelsX(std::int64_t x) { return unitsToPixels(x, kClientWidth); }
constexpr int unitsToPixelsY(std::int64_t y) { return unitsToPixels(y, kClientHeight); }
static_assert(unitsToPixelsX(-1) == -1 && unitsToPixelsX(4499) == 293 && unitsToPixelsY(-50000) == -3056);

struct PixelRect {
    int x, y, width, height;
};

inline constexpr PixelRect kStartButton{232, 232, 57, 33};
inline constexpr char kStartCaption[] = "START";
// Caterpillar segments: 400 x 400 units, single-line border included.
inline constexpr int kSegmentWidth = 26;
inline constexpr int kSegmentHeight = 24;
// Cards: 500 x 500 units, a white tile slightly larger than the 30 x 30 digit.
inline constexpr int kCardWidth = 33;
inline constexpr int kCardHeight = 31;
// The bird's box takes its picture's exact size.
inline constexpr int kBirdSize = 32;

inline constexpr Rgb kFieldColour{128, 255, 128};
inline constexpr Rgb kTailColour{0, 128, 0};
inline constexpr Rgb kCardColour{255, 255, 255};

// How each sprite's box looks: its size, whether it has a single-line border, the colour it is
// filled with (the head's and the bird's pictures cover all of it), and the picture drawn unscaled
// at the top-left corner of its inside (none for the tail).
struct SpriteBox {
    int width, height;
    bool border;
    Rgb fill;
};

constexpr SpriteBox spriteBox(Sprite sprite)
{
    switch (sprite) {
    case Sprite::veka: return {kSegmentWidth, kSegmentHeight, true, kTailColour};
    case Sprite::veks: return {kSegmentWidth, kSegmentHeight, true, kTailColour};
    case Sprite::tori: return {kBirdSize, kBirdSize, false, kFieldColour};
    default: return {kCardWidth, kCardHeight, false, kCardColour};
    }
}

inline const PixelArt* spritePicture(Sprite sprite)
{
    switch (sprite) {
    case Sprite::veka: return &headPicture();
    case Sprite::veks: return nullptr;
    case Sprite::tori: return &birdPicture();
    default: return &cardPicture(spriteIndex(sprite) - spriteIndex(Sprite::card1) + 1);
    }
}

// The score label: top-left corner, sized to its text, 9 point bold Japanese proportional gothic.
inline constexpr char kLabelFont[] = "ＭＳ Ｐゴシック";  // UTF-8
inline constexpr int kLabelPointSize = 9;

}  // namespace layout
