#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/view.h"

// A view with no screen: it remembers what a window would show and, optionally, logs each call
// as text, e.g. "moveSprite(veka, 1000, 1400)". The tests' eyes, and a port's first target.
class RecordingView : public View {
public:
    struct SpriteOnScreen {
        std::int64_t x = 0;
        std::int64_t y = 0;
        bool visible = false;
    };

    explicit RecordingView(bool keepLog = true) : keepLog_(keepLog) {}

    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override;
    void setSpriteVisible(Sprite sprite, bool visible) override;
    void setScoreText(std::string_view text) override;
    void setStartButtonVisible(bool visible) override;
    void setTickPeriod(int milliseconds) override;
    void showMessage(std::string_view text, std::string_view title) override;

    // Runs while a message is "open", standing in for the player reading it.
    void onMessage(std::function<void()> whileOpen) { whileMessageOpen_ = std::move(whileOpen); }

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    const SpriteOnScreen& sprite(Sprite which) const { return sprites_[static_cast<std::size_t>(spriteIndex(which))]; }
    const std::string& scoreText() const { return scoreText_; }
    bool startButtonVisible() const { return startButtonVisible_; }
    int tickPeriod() const { return tickPeriod_; }
    int messagesShown() const { return messagesShown_; }

private:
    void log(std::string call);

    bool keepLog_;
    std::vector<std::string> calls_;
    std::array<SpriteOnScreen, kSpriteCount> sprites_{};
    std::string scoreText_;
    bool startButtonVisible_ = true;
    int tickPeriod_ = 0;
    int messagesShown_ = 0;
    std::function<void()> whileMessageOpen_;
};
