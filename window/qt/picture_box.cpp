#include "window/qt/picture_box.h"

#include <cmath>

#include <QPainter>
#include <QTimer>

#include "window/qt/qt_pictures.h"

namespace {

// The screen's density as Windows names it: 96 dots per inch at a ratio of 1, 120 at 1.25.
int dpiOf(qreal ratio) { return static_cast<int>(std::lround(ratio * layout::kDesignDpi)); }

}  // namespace

PictureBox::PictureBox(QWidget* parent, const layout::SpriteBox& look, QImage picture)
    : QWidget(parent), look_(look), picture_(std::move(picture))
{
    fitGeometry();
}

QRect PictureBox::deviceRect(int dpi) const
{
    return {layout::scaledLength(designPlace_.x(), dpi), layout::scaledLength(designPlace_.y(), dpi),
            layout::scaledLength(look_.width, dpi), layout::scaledLength(look_.height, dpi)};
}

void PictureBox::place(QPoint designPlace)
{
    // The rules place every sprite every tick, the slow bird mostly on the pixel where it is:
    // Qt would still recount the field's covered area for a move that changes nothing.
    if (designPlace == designPlace_ && layoutDpi_ != 0) {
        return;
    }
    designPlace_ = designPlace;
    fitGeometry();
}

void PictureBox::fitGeometry()
{
    const qreal ratio = devicePixelRatioF();
    layoutDpi_ = dpiOf(ratio);
    const QRect device = deviceRect(layoutDpi_);
    if (layoutDpi_ % layout::kDesignDpi == 0) {
        // A whole scale: the widget is the box.
        const int scale = layoutDpi_ / layout::kDesignDpi;
        setGeometry(device.x() / scale, device.y() / scale, device.width() / scale, device.height() / scale);
        return;
    }
    // A fractional scale: the smallest widget that holds the box, and a pixel more at the right
    // and bottom for Qt's own rounding of the widget's edges.
    const int left = static_cast<int>(std::floor(device.x() / ratio));
    const int top = static_cast<int>(std::floor(device.y() / ratio));
    const int right = static_cast<int>(std::ceil((device.x() + device.width() + 1) / ratio));
    const int bottom = static_cast<int>(std::ceil((device.y() + device.height() + 1) / ratio));
    setGeometry(left, top, right - left, bottom - top);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const int dpi = dpiOf(ratio);
    if (dpi != layoutDpi_) {
        // Moved to a screen of another density: fit the widget again, then paint.
        QTimer::singleShot(0, this, [this] { fitGeometry(); });
    }
    if (drawn_.isNull() || drawnDpi_ != dpi) {
        drawn_ = drawn(dpi);
        drawnDpi_ = dpi;
    }
    // Painted in the window's device pixels: the painter's units are this widget's pixels, whose
    // corner may fall between two device pixels on a fractional scale.
    QPainter painter(this);
    QTransform devicePixels;
    devicePixels.scale(1 / ratio, 1 / ratio);
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    devicePixels.translate(-origin.x() * ratio, -origin.y() * ratio);
    painter.setTransform(devicePixels);
    const QPoint parentOrigin = parentWidget() != nullptr ? parentWidget()->mapTo(window(), QPoint(0, 0)) : QPoint();
    const QRect box = deviceRect(dpi);
    // The field's own corner in device pixels: Form1 stands at the window's corner, or inside a
    // frame, there rounded to a whole device pixel.
    const QPoint field(qRound(parentOrigin.x() * ratio), qRound(parentOrigin.y() * ratio));
    painter.drawImage(field + box.topLeft(), drawn_);
}

QImage PictureBox::drawn(int dpi) const
{
    const QRect device = deviceRect(dpi);
    QImage image(device.size(), QImage::Format_RGB32);
    image.fill(toColour(look_.fill));
    const int border = look_.border ? layout::scaledLength(layout::kBorderWidth, dpi) : 0;
    if (!picture_.isNull()) {
        // Each picture length scaled once; every device pixel takes the picture pixel it falls in.
        const layout::PixelRect inside = layout::pictureArea(look_);
        const int left = layout::scaledLength(inside.x, dpi);
        const int top = layout::scaledLength(inside.y, dpi);
        const int width = layout::scaledLength(picture_.width(), dpi);
        const int height = layout::scaledLength(picture_.height(), dpi);
        const int right = std::min(left + width, device.width() - border);
        const int bottom = std::min(top + height, device.height() - border);
        for (int y = top; y < bottom; ++y) {
            const int sourceY = (y - top) * picture_.height() / height;
            const auto* source = reinterpret_cast<const QRgb*>(picture_.constScanLine(sourceY));
            auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = left; x < right; ++x) {
                target[x] = source[(x - left) * picture_.width() / width];
            }
        }
    }
    if (look_.border) {
        QPainter painter(&image);
        const QColor ink = toColour(layout::kBorderColour);
        painter.fillRect(0, 0, device.width(), border, ink);
        painter.fillRect(0, device.height() - border, device.width(), border, ink);
        painter.fillRect(0, 0, border, device.height(), ink);
        painter.fillRect(device.width() - border, 0, border, device.height(), ink);
    }
    return image;
}
