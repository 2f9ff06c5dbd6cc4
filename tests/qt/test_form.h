#pragma once

#include <functional>
#include <string>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "window/qt/form1.h"

// The real Form1, with the seams a test needs: it counts ticks (every tick sets the score label
// first), can answer the end-of-game message itself, and lets the test reach the game state.
class TestForm : public Form1 {
public:
    explicit TestForm(Form1Options options = {}) : Form1(options) {}

    using Form1::state;

    int ticks = 0;
    int messages = 0;
    std::string lastMessage, lastTitle;
    // When set, it answers the message: it runs while the message is "open", then OK is taken.
    std::function<void()> answerMessage;

    void setScoreText(std::string_view text) override
    {
        ++ticks;
        Form1::setScoreText(text);
    }

    void showMessage(std::string_view text, std::string_view title) override
    {
        ++messages;
        lastMessage = text;
        lastTitle = title;
        if (answerMessage) {
            answerMessage();
        } else {
            Form1::showMessage(text, title);
        }
    }

    QPushButton* start() const { return findChild<QPushButton*>(QStringLiteral("Command1")); }
    QLabel* label() const { return findChild<QLabel*>(QStringLiteral("Label1")); }
    QWidget* sprite(Sprite which) const { return findChild<QWidget*>(QString::fromUtf8(spriteName(which).data(), static_cast<qsizetype>(spriteName(which).size()))); }

    // Cards along the right wall, where a caterpillar crawling up and down from its start never
    // reaches them: the score stays 0 whatever the scatter was.
    void keepCardsAway()
    {
        for (int number = 1; number <= kCardCount; ++number) {
            const auto i = static_cast<std::size_t>(number - 1);
            state().cardX[i] = 3900;
            state().cardY[i] = 700 * number;
            moveSprite(card(number), state().cardX[i], state().cardY[i]);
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
};

// A key press as the window system delivers it: to the window, which passes it to the focused control.
inline void pressKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QCoreApplication::processEvents();
}
