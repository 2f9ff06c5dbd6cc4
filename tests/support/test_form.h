#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QLabel>
#include <QPushButton>

#include "support/seeded_options.h"
#include "window/qt/form1.h"

// How long a test waits for what it judges before it gives up, in milliseconds: a busy two-core
// machine, or the sanitizer build, can take longer than Qt's own five-second default.
inline constexpr int kGenerousWaitMs = 60'000;

// The real Form1 with the seams a test needs: it sees each tick start, can answer the end-of-game
// message itself, and lets the test reach the game state and the controls.
// (The watcher comes first among the bases, so it exists before Form1 hands it to the core.)
class TestForm : private FormWatcher, public Form1 {
public:
    explicit TestForm(FormCoreOptions options = seededOptions()) : Form1(watched(std::move(options), this)) {}

    GameState& state() { return core().state(); }
    int ticks() { return static_cast<int>(core().ticks()); }
    QPushButton* start() const { return command1(); }
    QLabel* label() const { return label1(); }
    QWidget* sprite(Sprite which) const
    {
        return findChild<QWidget*>(QString::fromUtf8(spriteName(which).data(), static_cast<qsizetype>(spriteName(which).size())));
    }

    int messages = 0;
    std::string lastMessage, lastTitle;
    // When set, it answers the message: it runs while the message is "open", then OK is taken.
    std::function<void()> answerMessage;
    // Runs as each tick starts, before Timer1_Timer.
    std::function<void()> atTickStart;
    // Runs each time the core shows or hides START.
    std::function<void(bool)> onStartShown;
    long ticksWhileMessageOpen = 0;
    long keysWhileMessageOpen = 0;  // keys that reached the game

    void showMessage(std::string_view text, std::string_view title) override
    {
        ++messages;
        lastMessage = text;
        lastTitle = title;
        messageOpen_ = true;
        if (answerMessage) {
            answerMessage();
        } else {
            Form1::showMessage(text, title);
        }
        messageOpen_ = false;
    }

    void setStartButtonVisible(bool visible) override
    {
        Form1::setStartButtonVisible(visible);
        if (onStartShown) {
            onStartShown(visible);
        }
    }

    // The bird, standing still, right where the head will be after the next crawl: the next tick ends the game.
    void putBirdOnHead()
    {
        state().birdX = state().headX;
        state().birdY = state().headY;
        state().birdVX = 0;
        state().birdVY = 0;
    }

private:
    static FormCoreOptions watched(FormCoreOptions options, FormWatcher* watcher)
    {
        options.watcher = watcher;
        return options;
    }

    void tickStarting(GameState&) override
    {
        ticksWhileMessageOpen += messageOpen_ ? 1 : 0;
        if (atTickStart) {
            atTickStart();
        }
    }

    void keyArriving(GameState&, KeyCode) override { keysWhileMessageOpen += messageOpen_ ? 1 : 0; }

    bool messageOpen_ = false;
};
