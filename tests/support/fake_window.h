#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "window/form_window.h"
#include "window/recording_view.h"
#include "window/tick_pacer.h"

// A clock that moves only when the test moves it, for the core's pacer.
struct HandClock {
    TickPacer::Clock::time_point now{};

    std::function<TickPacer::Clock::time_point()> reader()
    {
        return [this] { return now; };
    }
};

// A screenless window: shows what the core hands it on a recording view and keeps the alarm for
// the test to ring. It opens as a toolkit might, with every sprite shown, START hidden and a
// caption in the label, so that the opening screen is whatever the core makes of it.
class FakeWindow : public FormWindow {
public:
    // `keepLog`: the screen logs each call too (a long run wants only what it shows).
    explicit FakeWindow(bool keepLog = true) : screen(keepLog)
    {
        for (int index = 0; index < kSpriteCount; ++index) {
            screen.setSpriteVisible(static_cast<Sprite>(index), true);
        }
        screen.setStartButtonVisible(false);
        screen.setScoreText("Label1");
        screen.clearCalls();
    }

    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override { screen.moveSprite(sprite, x, y); }
    void setSpriteVisible(Sprite sprite, bool visible) override { screen.setSpriteVisible(sprite, visible); }
    void setScoreText(std::string_view text) override { screen.setScoreText(text); }
    void setStartButtonVisible(bool visible) override { screen.setStartButtonVisible(visible); }
    void showMessage(std::string_view text, std::string_view title) override
    {
        message = text;
        screen.showMessage(text, title);
    }
    void setAlarm(std::chrono::nanoseconds wait) override
    {
        this->wait = wait;
        ++sets;
    }
    void cancelAlarm() override { wait.reset(); }

    // The alarm goes off: it is no longer set, and the wait it was set for comes back (none if
    // none was set).
    std::optional<std::chrono::nanoseconds> takeAlarm() { return std::exchange(wait, std::nullopt); }

    RecordingView screen;
    std::string message;                           // the text of the last message shown
    std::optional<std::chrono::nanoseconds> wait;  // none: no alarm set
    int sets = 0;
};
