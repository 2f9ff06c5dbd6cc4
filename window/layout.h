#pragma once

#include <array>
#include <cstdint>

#include <string_view>

#include "assets/pixel_art.h"
#include "rules/new_game.h"
#include "rules/view.h"

// The window's geometry and colours, in pixels at 96 dots per inch, shared by every window.
namespace layout {

inline constexpr char kCaption[] = "Tolmaro";

inline constexpr int kClientWidth = 294;
inline constexpr int kClientHeight = 275;

// Playfield units to client pixels, the field stretched over the client area (a little wider than
// high). The one rounding rule for places: toward negative infinity (floor of x * 294 / 4500), so
// that a sprite far left or above lands as far outside as the rules put it. Box sizes below are
// fixed, the design's sizes rounded to the nearest pixel.
constexpr int unitsToPixels(std::int64_t units, int pixelsAcrossField)
{
    const std::int64_t scaled = units * pixelsAcrossField;
    const std::int64_t quotient = scaled / kFieldSize;
    return static_cast<int>(quotient * kFieldSize > scaled ? quotient - 1 : quotient);
}
constexpr int unitsToPixelsX(std::int64_t x) { return unitsToPixels(x, kClientWidth); }
constexpr int unitsToPixelsY(std::int64_t y) { return unitsToPixels(y, kClientHeight); }
static_assert(unitsToPixelsX(-1) == -1 && unitsToPixelsX(kFieldSize - 1) == 293 &&
              unitsToPixelsY(kBirdWaitingPlace) == -3056);

// The design at another screen density: every length in pixels at 96 dpi becomes the nearest whole
// pixel at `dpi`, halves rounded away from zero, as Windows' MulDiv(length, dpi, 96) does. Each
// length is rounded once, so every copy of a sprite comes out the same size wherever it lies.
inline constexpr int kDesignDpi = 96;
constexpr int scaledLength(int designPixels, int dpi)
{
    const std::int64_t product = static_cast<std::int64_t>(designPixels) * dpi;
    return static_cast<int>((product + (product < 0 ? -kDesignDpi / 2 : kDesignDpi / 2)) / kDesignDpi);
}
static_assert(scaledLength(33, 120) == 41 && scaledLength(33, 144) == 50 && scaledLength(1, 144) == 2 &&
              scaledLength(-3, 144) == -5 && scaledLength(294, 120) == 368 && scaledLength(31, 192) == 62);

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

// The single-line border: one pixel of black along each edge, within the box's size.
inline constexpr Rgb kBorderColour{0, 0, 0};
inline constexpr int kBorderWidth = 1;

// The strips a bordered box draws its border with, in the box's own pixels: top, bottom, left,
// right. Strips rather than a pen, whose line a scaled screen may thin.
constexpr std::array<PixelRect, 4> borderStrips(const SpriteBox& box)
{
    return {{{0, 0, box.width, kBorderWidth},
             {0, box.height - kBorderWidth, box.width, kBorderWidth},
             {0, 0, kBorderWidth, box.height},
             {box.width - kBorderWidth, 0, kBorderWidth, box.height}}};
}

// The inside of the box, where its picture starts and beyond which it is cut off.
constexpr PixelRect pictureArea(const SpriteBox& box)
{
    const int frame = box.border ? kBorderWidth : 0;
    return {frame, frame, box.width - 2 * frame, box.height - 2 * frame};
}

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

// A control that may overlap others on the field: Label1, one of the sprites, or Command1.
struct FieldControl {
    enum class Kind { label1, sprite, command1 };
    Kind kind;
    Sprite sprite = Sprite::veka;  // which sprite, for Kind::sprite
};

// Where controls overlap, bottom to top. Label1 is drawn on the form's own surface, so every
// picture box lies over it; the cards lie on the field and the caterpillar crawls over them, its
// head over its tail; the bird flies over all of them; START stays on top, always clickable.
inline constexpr std::array<FieldControl, kSpriteCount + 2> kStackingOrder{{
    {FieldControl::Kind::label1},
    {FieldControl::Kind::sprite, Sprite::card1},
    {FieldControl::Kind::sprite, Sprite::card2},
    {FieldControl::Kind::sprite, Sprite::card3},
    {FieldControl::Kind::sprite, Sprite::card4},
    {FieldControl::Kind::sprite, Sprite::card5},
    {FieldControl::Kind::sprite, Sprite::veks},
    {FieldControl::Kind::sprite, Sprite::veka},
    {FieldControl::Kind::sprite, Sprite::tori},
    {FieldControl::Kind::command1},
}};

// The order names each control once, so every window can stack them all from it.
constexpr bool namesEachControlOnce()
{
    int labels = 0, buttons = 0;
    std::array<int, kSpriteCount> sprites{};
    for (const FieldControl& control : kStackingOrder) {
        labels += control.kind == FieldControl::Kind::label1 ? 1 : 0;
        buttons += control.kind == FieldControl::Kind::command1 ? 1 : 0;
        if (control.kind == FieldControl::Kind::sprite) {
            ++sprites[static_cast<std::size_t>(spriteIndex(control.sprite))];
        }
    }
    for (int count : sprites) {
        if (count != 1) {
            return false;
        }
    }
    return labels == 1 && buttons == 1;
}
static_assert(namesEachControlOnce());

// The score label: top-left corner, sized to its text, 9 point bold Japanese proportional gothic.
// The faces in the order asked for (UTF-8): the design's own; its name on systems without Japanese
// names; the same kind of face as Debian has it; the system's sans-serif.
inline constexpr std::array<std::string_view, 4> kLabelFonts{"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic",
                                                            "sans-serif"};
inline constexpr int kLabelPointSize = 9;

}  // namespace layout
