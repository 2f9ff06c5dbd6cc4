#pragma once

#include <array>
#include <memory>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "window/form_core.h"
#include "window/form_window.h"
#include "window/layout.h"

class FieldPointer;
class QLabel;
class QMessageBox;
class QPushButton;
class PictureBox;

// The game's one window on Qt: the field with its sprites, the score label and START. Its
// FormCore owns the game and is what the rules draw through; the window keeps its widgets, its
// timer, its key translation, and does what the core hands it (the FormWindow).
//
// Keys: every key press while the window is active reaches the core exactly once, whichever
// control has the focus, before that control sees it.
//
// For tests and the bench: FormCoreOptions choose the random source, the clock, the tick interval
// and a watcher; derive from Form1 and override showMessage to answer the end-of-game message
// without a player (it must return as if OK had been clicked).
class Form1 : public QWidget, public FormWindow {
    Q_OBJECT

public:
    // Creates the controls and loads the game, so the window starts in the Stopped state.
    explicit Form1(FormCoreOptions options = {});
    ~Form1() override;

    FormCore& core() { return core_; }
    QPushButton* command1() const { return command1_; }
    QLabel* label1() const { return label1_; }

    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override;
    void setSpriteVisible(Sprite sprite, bool visible) override;
    void setScoreText(std::string_view text) override;
    void setStartButtonVisible(bool visible) override;
    // A message box owned by Form1 with one OK button; returns once it is dismissed. Meanwhile no
    // tick runs and no key reaches the game; its close box still ends the program, so the box is not
    // modal to the window system (a Qt modal box would swallow that close).
    void showMessage(std::string_view text, std::string_view title) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAlarm(std::chrono::nanoseconds wait) override;
    void cancelAlarm() override;

    PictureBox& box(Sprite sprite) const;
    QWidget* control(const layout::FieldControl& control) const;
    // Key preview: the one place where a key press meets the game.
    bool keyDown(const QKeyEvent& event);

    QLabel* label1_ = nullptr;
    std::array<PictureBox*, kSpriteCount> sprites_{};
    QPushButton* command1_ = nullptr;
    QTimer timer1_;
    QPointer<QMessageBox> openMessage_;
    FormCore core_;
    std::unique_ptr<FieldPointer> fieldPointer_;  // gone before the core it calls
};
