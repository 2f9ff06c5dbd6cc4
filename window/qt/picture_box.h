#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A sprite's box: filled with one colour, optionally framed by a one-pixel black line, with a
// picture drawn unscaled at the top-left corner of its inside and cut off where the box ends.
//
// The box is drawn once per screen density into an image of its own, so a repaint is one copy.
// It does not claim to be opaque: Qt would then cut every sprite out of the field's repainted
// area, and with the cards scattered that sum of rectangles costs more each tick than painting
// the few pixels under a moved sprite twice.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, QSize size, bool border, QColor fill, QImage picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The whole box at `ratio` device pixels per pixel.
    QImage drawn(qreal ratio) const;

    bool border_;
    QColor fill_;
    QImage picture_;
    QImage look_;  // drawn() at the ratio last painted
};
