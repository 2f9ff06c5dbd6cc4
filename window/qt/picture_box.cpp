#include "window/qt/picture_box.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent, QSize size, bool border, QColor fill, QImage picture)
    : QWidget(parent), border_(border), fill_(fill), picture_(std::move(picture))
{
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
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
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
