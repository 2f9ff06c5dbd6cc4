#pragma once

#include <memory>

#include <QWidget>

// Form1's frame where the window system leaves it to the program (Wayland compositors without
// server-side decorations): a title bar with the window's icon, its caption and a close box only,
// around a field that keeps its size. Toolkit-drawn frames there add minimize and maximize.
class DrawnFrame : public QWidget {
    Q_OBJECT

public:
    // Takes the window in as its content, with its title, icon and key preview. With an owner, the
    // frame is a dialog held over the owner's window.
    explicit DrawnFrame(QWidget& content, QWidget* owner = nullptr);
    ~DrawnFrame() override;

    static constexpr int kTitleBarHeight = 34;  // the 32 px icon at its own size, and a margin
    static constexpr int kBorder = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect closeBox() const;

    QWidget& content_;
    bool closePressed_ = false;
};

// Shows the window as the window system wants it: in a DrawnFrame on Wayland, which it returns;
// as it is elsewhere, where the window system draws the frame (nullptr).
std::unique_ptr<DrawnFrame> showFramed(QWidget& window);
