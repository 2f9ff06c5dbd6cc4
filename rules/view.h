#pragma once

#include <cstdint>
#include <string_view>

// The sprites the rules move and show, named after the controls that draw them.
enum class Sprite : int {
    veka,   // the caterpillar's head, 400 x 400 units
    veks,   // the caterpillar's tail, 400 x 400 units
    tori,   // the bird, its picture's natural size
    card1,  // card(1) .. card(5), 500 x 500 units each
    card2,
    card3,
    card4,
    card5,
};

inline constexpr int kSpriteCount = 8;
inline constexpr int kCardCount = 5;

// The playfield: 4500 x 4500 units, origin top-left, y down, stretched over the window's client area.
inline constexpr std::int64_t kFieldSize = 4500;

// The sprite of the card showing `number` (1 to 5).
constexpr Sprite card(int number) { return static_cast<Sprite>(static_cast<int>(Sprite::card1) + number - 1); }

constexpr int spriteIndex(Sprite sprite) { return static_cast<int>(sprite); }

// "veka", "veks", "tori", "card(1)" ... "card(5)".
std::string_view spriteName(Sprite sprite);

// Everything the rules show goes through here; each window implements it, and tests record it.
// Every operation takes effect before it returns. Positions are playfield units (kFieldSize) and
// name a sprite's top-left corner; any value is allowed, far outside too.
class View {
public:
    virtual ~View() = default;

    // Place the sprite's top-left corner at (x, y); its size does not change.
    virtual void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) = 0;
    // Show or hide the sprite; a hidden sprite keeps its position.
    virtual void setSpriteVisible(Sprite sprite, bool visible) = 0;
    // Replace the score label's text.
    virtual void setScoreText(std::string_view text) = 0;
    // Show or hide the START button; a hidden button cannot be activated by mouse or key.
    virtual void setStartButtonVisible(bool visible) = 0;
    // 0 stops the tick; a positive period starts (or keeps) a periodic tick.
    virtual void setTickPeriod(int milliseconds) = 0;
    // Modal message with one OK button; returns once the player has dismissed it.
    virtual void showMessage(std::string_view text, std::string_view title) = 0;
};
