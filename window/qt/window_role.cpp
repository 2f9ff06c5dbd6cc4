/*
 * Installs, on the first call only, an accessibility factory that gives a top-level Form1 or
 * DrawnFrame widget the Window role; other objects get Qt's usual interfaces.
 */
#include "window/qt/window_role.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt names every plain widget a client area, top-level or not.
QAccessibleInterface* asWindow(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    // The widget must also be top-level; a child Form1 or DrawnFrame keeps its usual role.
    if ((className == QLatin1String("Form1") || className == QLatin1String("DrawnFrame")) && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void announceGameWindowsAsWindows()
{
    static const bool installed = [] {
        QAccessible::installFactory(asWindow);
        return true;
    }();
    (void)installed;
}
