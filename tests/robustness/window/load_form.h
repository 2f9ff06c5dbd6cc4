#pragma once

#include <functional>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "window/qt/form1.h"

// The real Form1 under load: it counts ticks (each begins with the score label), notices a tick
// that starts while the end-of-game message is open, answers that message through the real box a
// moment after it opens, and presses START again once the game is over.
class LoadForm : public Form1 {
public:
    explicit LoadForm(Form1Options options = {}) : Form1(options) {}

    using Form1::state;

    long ticks = 0;
    long ticksWhileMessageOpen = 0;
    long gamesOver = 0;
    std::function<void()> atTickStart;

    QPushButton* start() const { return findChild<QPushButton*>(QStringLiteral("Command1")); }

    // A key as the window system queues it: to the window, through Form1's key preview.
    void postKey(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QCoreApplication::postEvent(windowHandle(), new QKeyEvent(QEvent::KeyPress, key, modifiers));
    }

    void setScoreText(std::string_view text) override
    {
        ++ticks;
        ticksWhileMessageOpen += messageOpen_ ? 1 : 0;
        if (atTickStart) {
            atTickStart();
        }
        Form1::setScoreText(text);
    }

    void showMessage(std::string_view text, std::string_view title) override
    {
        ++gamesOver;
        messageOpen_ = true;
        QTimer::singleShot(2, this, [this] {
            if (auto* box = findChild<QMessageBox*>()) {
                box->accept();
            }
        });
        Form1::showMessage(text, title);
        messageOpen_ = false;
        // After the end-of-game sequence has shown START again.
        QTimer::singleShot(0, this, [this] { start()->click(); });
    }

private:
    bool messageOpen_ = false;
};
