#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "rules/view.h"

// The window's own timer as Form1's core drives it: one single-shot alarm at a time.
class TickAlarm {
public:
    virtual ~TickAlarm() = default;

    // Call FormCore::alarmRang once, no sooner than `wait` from now; replaces an alarm already set.
    virtual void setAlarm(std::chrono::nanoseconds wait) = 0;
    // No alarmRang until the alarm is set again.
    virtual void cancelAlarm() = 0;
};

// What Form1's core asks of a window: only what the toolkit must do itself. The core decides when
// and why (window/README.md); each operation here simply does it, at once, and never calls back
// into the core itself (showMessage serves the window's events meanwhile, and those reach the core
// as ever). Places are playfield units; layout.h turns them into pixels.
class FormWindow : public TickAlarm {
public:
    // Put the sprite's box with its top-left corner at (x, y); anywhere, far outside the field too.
    virtual void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) = 0;
    // Show or hide the sprite's box; a hidden box keeps its place.
    virtual void setSpriteVisible(Sprite sprite, bool visible) = 0;
    // Label1's text; the label sizes itself to it.
    virtual void setScoreText(std::string_view text) = 0;
    // Show or hide Command1. Hidden, it must answer neither a click nor a key, nor keep the focus.
    virtual void setStartButtonVisible(bool visible) = 0;
    // The toolkit's modal message owned by Form1, one OK button; returns once it is dismissed.
    // Meanwhile the window keeps serving its events and passes them to the core as ever.
    virtual void showMessage(std::string_view text, std::string_view title) = 0;
};
