// The game's window brought to its end-of-game message at once, for the scripts that try that
// moment through a real window system: the window as the game shows it (in its drawn frame on
// Wayland), START, and the bird put on the head, so the next tick ends the game. Prints
// "message open" when the message shows and "message closed" once it is dismissed and START is
// back; ends as the game does, with status 0 when its window is closed.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QTimer>

#include "support/test_form.h"
#include "window/qt/drawn_frame.h"
#include <QDialog>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tolmaro"));
    TestForm form;
    const std::unique_ptr<DrawnFrame> frame = showFramed(form);

    bool opened = false;
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const bool open = form.findChild<QDialog*>() != nullptr || (frame != nullptr && frame->findChild<QDialog*>() != nullptr);
        if (!opened && open && form.core().busy()) {
            opened = true;
            say("message open");
        } else if (opened && form.start()->isVisible() && !form.core().busy()) {
            watcher.stop();
            say("message closed");
        }
    });
    bool birdPut = false;
    form.atTickStart = [&] {
        if (!birdPut && form.ticks() >= 2) {
            birdPut = true;
            form.putBirdOnHead();
        }
    };
    QTimer::singleShot(0, [&] {
        form.start()->click();
        watcher.start();
    });
    const int status = QApplication::exec();
    if (frame != nullptr) {
        std::fflush(nullptr);
        std::_Exit(status);  // as the game leaves Wayland: Qt 6.4 can hang taking its connection down
    }
    return status;
}
