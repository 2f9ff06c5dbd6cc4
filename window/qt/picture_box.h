#pragma once

#include <QImage>
#include <QWidget>

#include "window/layout.h"

// A sprite's box as layout.h describes it: filled with one colour, optionally framed by the
// single-line border, with a picture drawn unscaled from the top-left corner of its inside and
// cut off where the inside ends.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, const layout::SpriteBox& look, QImage picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    layout::SpriteBox look_;
    QImage picture_;
};
