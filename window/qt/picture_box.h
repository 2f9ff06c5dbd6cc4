#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A sprite's box: filled with one colour, optionally framed by a one-pixel black line, with a
// picture drawn unscaled at the top-left corner of its inside and cut off where the box ends.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, QSize size, bool border, QColor fill, QImage picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool border_;
    QColor fill_;
    QImage picture_;
};
