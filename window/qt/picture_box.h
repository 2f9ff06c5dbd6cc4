#pragma once

#include <QImage>
#include <QWidget>

#include "window/layout.h"

// A sprite's box as layout.h describes it: filled with one colour, optionally framed by the
// single-line border, with a picture drawn unscaled from the top-left corner of its inside and
// cut off where the inside ends.
//
// The box is drawn once per screen density into an image of its own, so a repaint is one copy.
// It does not claim to be opaque: Qt would then cut every sprite out of the field's repainted
// area, and with the cards scattered that sum of rectangles costs more each tick than painting
// the few pixels under a moved sprite twice.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, const layout::SpriteBox& look, QImage picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The whole box at `ratio` device pixels per pixel.
    QImage drawn(qreal ratio) const;

    layout::SpriteBox look_;
    QImage picture_;
    QImage drawn_;  // drawn() at the ratio last painted
};
