#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "support/test_form.h"

// The real Form1 under load: it answers the end-of-game message through the real box a moment
// after it opens, and presses START again once the game is over.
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
        QTimer::singleShot(2, this, [this] {
            if (auto* box = findChild<QMessageBox*>()) {
                box->accept();
            }
        });
        TestForm::showMessage(text, title);
        // After the end-of-game sequence has shown START again.
        QTimer::singleShot(0, this, [this] { start()->click(); });
    }
};
