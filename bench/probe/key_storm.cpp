/*
 * Posts synthetic key presses to the first visible top-level window at a fixed rate. The
 * constructor ties a precise timer to post(), and start() starts the elapsed clock and a repeating
 * 1 ms timer. Each timeout then posts however many presses bring sent_ up to the number due by the
 * elapsed time.
 */
#include "key_storm.h"

#include <array>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

constexpr std::array<int, 9> kOthers{Qt::Key_A, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_F1,
                                     Qt::Key_Left, Qt::Key_5, Qt::Key_Return, Qt::Key_Enter};
constexpr std::array<Qt::KeyboardModifier, 4> kModifiers{Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                         Qt::AltModifier};

QWindow* topWindow()
{
    // Takes the first top-level widget that is visible and already has a native window, in the
    // order Qt lists them.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowHandle() != nullptr) {
            return widget->windowHandle();
        }
    }
    return nullptr;
}

}  // namespace

KeyStorm::KeyStorm(long perSecond) : perSecond_(perSecond)
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { post(); });
}

void KeyStorm::start()
{
    elapsed_.start();
    timer_.start(1);
}

void KeyStorm::post()
{
    QWindow* window = topWindow();
    // At 1000 a second, 2.5 ms in (2,500,000 ns) gives 2,500,000 × 1000 / 1e9 = 2 presses due in
    // total.
    const long due = elapsed_.nsecsElapsed() * perSecond_ / 1'000'000'000;
    // While no window is found, sent_ falls behind, and the backlog goes out in one burst once a
    // window appears.
    for (; window != nullptr && sent_ < due; ++sent_) {
        // One draw in three picks Z; otherwise a second draw picks a key from kOthers.
        const int key = chance_() % 3 == 0 ? Qt::Key_Z : kOthers[chance_() % kOthers.size()];
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, kModifiers[chance_() % kModifiers.size()]));
    }
}
