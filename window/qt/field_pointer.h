#pragma once

#include <QObject>

#include "window/field_hold.h"

class FormCore;
class QMouseEvent;
class QTouchEvent;
class QWidget;

// The field held as Z held, through Qt's pointer events: the left mouse button, fingers, and pens
// (which Qt hands on as the mouse) pressed on the field itself or on a sprite or the label over
// it, never on START, tell the core when they go down and when they are lifted or leave the field.
// It watches the field's widget and lets every event go on as before: a press moves no focus.
// The window made inactive lets every pointer go.
class FieldPointer : public QObject {
public:
    // Watches `field`, the window's own widget, until deleted, which must be before `core` is;
    // `start` takes its own presses.
    FieldPointer(QWidget* field, QWidget* start, FormCore& core);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mouse(const QMouseEvent& event);
    // True when the touch is the field's: the core hears of its points.
    bool touch(QTouchEvent& event);
    bool onField(QPointF place) const;

    QWidget* field_;
    QWidget* start_;
    FormCore& core_;
};
