#pragma once

#include <memory>

#include <QDialog>

class DrawnFrame;
class QLabel;
class QPushButton;

// The end-of-game message: its text, one OK button, and a title its frame shows in full.
//
// It is not modal to the window system: the game's window keeps its close box while the message is
// open (the core holds the game meanwhile, and takes no key). Where the program draws its own
// frames (Wayland), the message gets the same frame as the game's window: a title bar with the
// caption and a close box alone, nothing to maximize or minimize it with.
class GameMessage : public QDialog {
    Q_OBJECT

public:
    GameMessage(QWidget& owner, const QString& text, const QString& title);
    ~GameMessage() override;

    QString text() const;
    QPushButton* okButton() const { return ok_; }

    // Shows the message over its owner and returns once it is dismissed: OK, Enter, Escape, its
    // close box, or done() from outside.
    void run();

    // The narrowest the message may be for a frame to show `title` in full: the caption in a
    // bold face with room on either side for a title bar's icon and its boxes.
    static int widthForTitle(const QString& title, const QFont& font);

private:
    QLabel* text_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::unique_ptr<DrawnFrame> frame_;
};
