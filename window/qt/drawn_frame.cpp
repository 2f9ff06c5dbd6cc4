#include "window/qt/drawn_frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

DrawnFrame::DrawnFrame(QWidget& content, QWidget* owner)
    : QWidget(owner, (owner != nullptr ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint), content_(content)
{
    setWindowTitle(content.windowTitle());
    setWindowIcon(content.windowIcon());
    content.setParent(this, Qt::Widget);
    content.move(kBorder, kTitleBarHeight);
    setFixedSize(content.width() + 2 * kBorder, content.height() + kTitleBarHeight + kBorder);
    // The content's key preview watches its top-level window, which is now this one.
    create();
    windowHandle()->installEventFilter(&content);
}

// The content lives on after the frame: give it back before the frame's children go.
DrawnFrame::~DrawnFrame() { content_.setParent(nullptr); }

QRect DrawnFrame::closeBox() const
{
    const int side = 22;
    return {width() - kBorder - 6 - side, (kTitleBarHeight - side) / 2, side, side};
}

void DrawnFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor bar = palette().color(QPalette::Window);
    const QColor ink = palette().color(isActiveWindow() ? QPalette::Active : QPalette::Inactive, QPalette::WindowText);
    painter.fillRect(rect(), bar);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QPixmap icon = windowIcon().pixmap(32, 32);
    painter.drawPixmap(kBorder + 1, (kTitleBarHeight - icon.height()) / 2, icon);

    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    const QRect caption(kBorder + 36, 0, closeBox().left() - kBorder - 40, kTitleBarHeight);
    painter.drawText(caption, Qt::AlignCenter, windowTitle());

    // The close box: a cross, darkened while pressed.
    const QRect box = closeBox();
    if (closePressed_) {
        painter.fillRect(box, palette().color(QPalette::Dark));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 2));
    const QRect cross = box.adjusted(6, 6, -6, -6);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
}

void DrawnFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (closeBox().contains(event->position().toPoint())) {
        closePressed_ = true;
        update(closeBox());
    } else if (event->position().y() < kTitleBarHeight && windowHandle() != nullptr) {
        // Only the title bar is a handle: a press on the field that the field let go on is the
        // game's, and a move would give the compositor the pointer until the release.
        windowHandle()->startSystemMove();  // the compositor moves the window while the button is down
    }
}

void DrawnFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (!closePressed_) {
        return;
    }
    closePressed_ = false;
    update(closeBox());
    if (closeBox().contains(event->position().toPoint())) {
        close();
    }
}

void DrawnFrame::closeEvent(QCloseEvent* event)
{
    // The window's own close handling runs as if its close box had been used.
    if (content_.close()) {
        event->accept();
    } else {
        event->ignore();
    }
}

std::unique_ptr<DrawnFrame> showFramed(QWidget& window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.show();
        return nullptr;
    }
    auto frame = std::make_unique<DrawnFrame>(window);
    frame->show();
    return frame;
}
