#pragma once

#include <array>
#include <chrono>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "rules/game_state.h"
#include "rules/random_source.h"
#include "window/qt/tick_timer.h"
#include "window/view.h"

class QLabel;
class QMessageBox;
class QPushButton;
class PictureBox;

// Choices a test can make about Form1; the defaults are the game as it is played.
struct Form1Options {
    // When set, every running tick comes at this interval (zero: back to back) instead of the
    // game's own pace of 64 ticks per second. For soak tests and benchmarks that speed up play.
    std::optional<std::chrono::nanoseconds> tickInterval;
};

// The game's one window on Qt: the field with its sprites, the score label and START. It owns the
// game state, the random source and the tick, turns START, the keys and the tick into calls of
// the rules, and shows what the rules show through the View.
//
// Keys: every key press while the window is active reaches Form_KeyDown exactly once, whichever
// control has the focus, before that control sees it. Enter and Return (main and keypad) then
// activate START while it is visible; a hidden START answers no key and no click.
//
// For tests: derive from Form1 and override showMessage to answer the end-of-game message without
// a player (it must return as if OK had been clicked); state() lets a test set up a position.
class Form1 : public QWidget, public View {
    Q_OBJECT

public:
    // Creates the controls and runs Form_Load, so the window starts in the Stopped state.
    explicit Form1(Form1Options options = {});
    ~Form1() override;

    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override;
    void setSpriteVisible(Sprite sprite, bool visible) override;
    void setScoreText(std::string_view text) override;
    void setStartButtonVisible(bool visible) override;
    void setTickPeriod(int milliseconds) override;
    // A message box owned by Form1 with one OK button; returns once it is dismissed. Meanwhile no
    // tick runs and Form1 takes no key; its close box still ends the program, so the box is not
    // modal to the window system (a Qt modal box would swallow that close).
    void showMessage(std::string_view text, std::string_view title) override;

protected:
    GameState& state() { return state_; }

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PictureBox& box(Sprite sprite) const;
    // Key preview: the one place where a key press meets the rules.
    bool keyDown(const QKeyEvent& event);

    GameState state_;
    ClockRandomSource random_;
    QLabel* label1_ = nullptr;
    std::array<PictureBox*, kSpriteCount> sprites_{};
    QPushButton* command1_ = nullptr;
    TickTimer timer1_;
    QPointer<QMessageBox> openMessage_;
};
