#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "support/test_form.h"
#include "window/qt/game_message.h"

// The real Form1 under load: it answers the end-of-game message through the real box a moment
// after it opens, a key and a stray alarm having come in meanwhile, and presses START again once
// the game is over.
class LoadForm : public TestForm {
public:
    explicit LoadForm(FormCoreOptions options = seededOptions()) : TestForm(std::move(options)) {}

    long gamesOver() const { return messages; }

    // A key as the window system queues it: to the window, through Form1's key preview.
    void postKey(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QCoreApplication::postEvent(windowHandle(), new QKeyEvent(QEvent::KeyPress, key, modifiers));
    }

    void showMessage(std::string_view text, std::string_view title) override
    {
        // The box's own event loop keeps serving the window: a Z and a stray ring of the tick's
        // alarm come in while it is open, and the core must hold both until OK.
        postKey(Qt::Key_Z);
        QTimer::singleShot(0, this, [this] { core().alarmRang(); });
        QTimer::singleShot(2, this, [this] {
            if (auto* box = findChild<GameMessage*>()) {
                box->accept();
            }
        });
        TestForm::showMessage(text, title);
        // After the end-of-game sequence has shown START again.
        QTimer::singleShot(0, this, [this] { start()->click(); });
    }
};
