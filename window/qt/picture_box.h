#pragma once

#include <cstdint>

#include <QImage>
#include <QRect>
#include <QWidget>

#include "window/layout.h"

// A sprite's box as layout.h describes it: filled with one colour, optionally framed by the
// single-line border, with a picture drawn from the top-left corner of its inside and cut off
// where the inside ends.
//
// On a scaled screen the box is laid out in device pixels as the Windows window lays out its own:
// its place, its size, its border and its picture's size are each the design's length scaled once
// (layout::scaledLength), so every copy of a box is the same size wherever it lies, on whole device
// pixels, and the picture's pixels are repeated whole (nearest neighbour). At a whole scale such as
// 2 that is exactly the design enlarged. The widget itself may stand a pixel wider than the box
// on a fractional scale, to hold it whole; the field shows through that margin.
//
// The box is drawn once per screen density into an image of its own, so a repaint is one copy.
// It does not claim to be opaque: Qt would then cut every sprite out of the field's repainted
// area, and with the cards scattered that sum of rectangles costs more each tick than painting
// the few pixels under a moved sprite twice.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, const layout::SpriteBox& look, QImage picture);

    // Puts the box's top-left corner at this place of the field, in pixels at 96 dpi.
    void place(QPoint designPlace);
    QPoint designPlace() const { return designPlace_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The box in the window's device pixels at `dpi`, and the widget's geometry that holds it.
    QRect deviceRect(int dpi) const;
    void fitGeometry();
    // The whole box in device pixels at `dpi`.
    QImage drawn(int dpi) const;

    layout::SpriteBox look_;
    QImage picture_;
    QPoint designPlace_;
    int layoutDpi_ = 0;  // the density the geometry was fitted for
    QImage drawn_;       // drawn() at the density last painted
    int drawnDpi_ = 0;
};
