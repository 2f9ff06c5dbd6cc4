#include "window/qt/picture_box.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent, QSize size, bool border, QColor fill, QImage picture)
    : QWidget(parent), border_(border), fill_(fill), picture_(std::move(picture))
{
    setFixedSize(size);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (look_.isNull() || look_.devicePixelRatio() != ratio) {
        look_ = drawn(ratio);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), look_);
}

QImage PictureBox::drawn(qreal ratio) const
{
    const QSize device = (QSizeF(size()) * ratio).toSize();
    QImage look(device, QImage::Format_RGB32);
    look.setDevicePixelRatio(ratio);
    QPainter painter(&look);
    // Pixel art: on a high-density screen every picture pixel becomes a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), fill_);
    const int frame = border_ ? 1 : 0;
    const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
    if (!picture_.isNull()) {
        painter.setClipRect(inside);
        painter.drawImage(inside.topLeft(), picture_);
        painter.setClipping(false);
    }
    if (border_) {
        // Four one-pixel strips rather than a pen: a pen's line may come out thinner on a scaled screen.
        const QRect all = rect();
        painter.fillRect(QRect(0, 0, all.width(), frame), Qt::black);
        painter.fillRect(QRect(0, all.height() - frame, all.width(), frame), Qt::black);
        painter.fillRect(QRect(0, 0, frame, all.height()), Qt::black);
        painter.fillRect(QRect(all.width() - frame, 0, frame, all.height()), Qt::black);
    }
    return look;
}
