#include "window/qt/field_pointer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

#include "window/form_core.h"

namespace {

// The mouse (and a pen Qt hands on as the mouse) is one pointer; each finger is one more.
constexpr FieldHold::Pointer kMouse = 0;
FieldHold::Pointer finger(const QEventPoint& point) { return FieldHold::Pointer{point.id()} + 1; }

}  // namespace

FieldPointer::FieldPointer(QWidget* field, QWidget* start, FormCore& core)
    : field_(field), start_(start), core_(core)
{
    // Fingers come as touches, each with its own id, so that any of them keeps the field held.
    field_->setAttribute(Qt::WA_AcceptTouchEvents);
    field_->installEventFilter(this);
}

bool FieldPointer::onField(QPointF place) const
{
    // A press on a sprite or the label comes on to the field from them; START takes its own.
    const QPoint pixel = place.toPoint();
    if (!field_->rect().contains(pixel)) {
        return false;
    }
    const QWidget* under = field_->childAt(pixel);
    return under == nullptr || (under != start_ && !start_->isAncestorOf(under));
}

bool FieldPointer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            mouse(static_cast<const QMouseEvent&>(*event));
            break;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return touch(static_cast<QTouchEvent&>(*event));
        case QEvent::TouchCancel:
            core_.fieldLetGo();
            return true;
        case QEvent::Leave:
            // The pointer left the window with no button down: something else took it from under
            // the press (a compositor's move, a grab), and its release will not come here.
            if (!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
                core_.fieldReleased(kMouse);
            }
            break;
        case QEvent::WindowDeactivate:
            // Another window took over (the system's task switcher): a release would go to it.
            core_.fieldLetGo();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FieldPointer::mouse(const QMouseEvent& event)
{
    // The field keeps the mouse from the press to the release wherever it goes, so its moves tell
    // when it leaves the field and its release comes here even outside the window.
    if (event.type() == QEvent::MouseButtonPress) {
        if (event.button() == Qt::LeftButton && onField(event.position())) {
            core_.fieldPressed(kMouse);
        }
    } else if (event.type() == QEvent::MouseButtonRelease) {
        if (event.button() == Qt::LeftButton) {
            core_.fieldReleased(kMouse);
        }
    } else if (!field_->rect().contains(event.position().toPoint())) {
        core_.fieldReleased(kMouse);
    }
}

bool FieldPointer::touch(QTouchEvent& event)
{
    // A touch that begins on START is left to Qt, which makes it START's click.
    if (event.type() == QEvent::TouchBegin && !event.points().isEmpty() && !onField(event.points().first().position())) {
        event.ignore();
        return false;
    }
    for (const QEventPoint& point : event.points()) {
        switch (point.state()) {
        case QEventPoint::Pressed:
            if (onField(point.position())) {
                core_.fieldPressed(finger(point));
            }
            break;
        case QEventPoint::Released:
            core_.fieldReleased(finger(point));
            break;
        case QEventPoint::Updated:  // moved: perhaps off the field
            if (!field_->rect().contains(point.position().toPoint())) {
                core_.fieldReleased(finger(point));
            }
            break;
        default:
            break;
        }
    }
    event.accept();
    return true;
}
