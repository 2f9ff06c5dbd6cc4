#include "window/qt/picture_box.h"

#include <QPainter>

#include "window/qt/qt_pictures.h"

namespace {

QRect toRect(const layout::PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

PictureBox::PictureBox(QWidget* parent, const layout::SpriteBox& look, QImage picture)
    : QWidget(parent), look_(look), picture_(std::move(picture))
{
    setFixedSize(look.width, look.height);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (drawn_.isNull() || drawn_.devicePixelRatio() != ratio) {
        drawn_ = drawn(ratio);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), drawn_);
}

QImage PictureBox::drawn(qreal ratio) const
{
    const QSize device = (QSizeF(size()) * ratio).toSize();
    QImage image(device, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    // Pixel art: on a high-density screen every picture pixel becomes a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), toColour(look_.fill));
    if (!picture_.isNull()) {
        const QRect inside = toRect(layout::pictureArea(look_));
        painter.setClipRect(inside);
        painter.drawImage(inside.topLeft(), picture_);
        painter.setClipping(false);
    }
    if (look_.border) {
        for (const layout::PixelRect& strip : layout::borderStrips(look_)) {
            painter.fillRect(toRect(strip), toColour(layout::kBorderColour));
        }
    }
    return image;
}
