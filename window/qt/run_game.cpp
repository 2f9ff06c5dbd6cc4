#include "window/run_game.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QApplication>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "window/qt/drawn_frame.h"
#include "window/qt/form1.h"

namespace {

// The game takes no command line, and the toolkit is given none either: Qt reads options such as
// -platform vnc or -plugin tuiotouch from its arguments, and those open network ports.
char programName[] = "tolmaro";
char* fixedArguments[] = {programName, nullptr};
int fixedArgumentCount = 1;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::mutex heldMessagesLock;  // Qt's own threads may speak while the application is made
std::vector<HeldMessage> heldMessages;

// What the libraries beneath Qt write straight to stderr while the application is made (Xlib
// prints the X server's refusal there), kept in a memory file: told as usual once the window
// system is there, and read to say why when it is not.
int heldStderr = -1;   // the memory file standing in for stderr
int realStderr = -1;   // stderr itself

void holdStderr()
{
    std::fflush(stderr);
    heldStderr = ::memfd_create("tolmaro-startup", MFD_CLOEXEC);
    realStderr = ::dup(STDERR_FILENO);
    if (heldStderr < 0 || realStderr < 0 || ::dup2(heldStderr, STDERR_FILENO) < 0) {
        if (heldStderr >= 0) {
            ::close(heldStderr);
        }
        heldStderr = -1;
    }
}

// Puts stderr back and returns what was written to it meanwhile.
std::string releaseStderr()
{
    std::string held;
    if (heldStderr < 0) {
        return held;
    }
    std::fflush(stderr);
    ::dup2(realStderr, STDERR_FILENO);
    ::close(realStderr);
    char buffer[4096];
    ::lseek(heldStderr, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(heldStderr, buffer, sizeof buffer)) > 0;) {
        held.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(heldStderr);
    heldStderr = -1;
    return held;
}

// Where no window can open, say why in one line and leave with status 1.
[[noreturn]] void cannotOpenWindow()
{
    const std::string said = releaseStderr();
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    if (said.find("Authorization required") != std::string::npos || said.find("authorization") != std::string::npos) {
        std::fprintf(stderr,
                     "tolmaro: the X display %s refused the game's window: not authorised (XAUTHORITY names no key for it)\n",
                     display != nullptr ? display : "");
    } else if (platform != nullptr && *platform != '\0') {
        std::fprintf(stderr, "tolmaro: cannot open the game's window on the platform \"%s\" named by QT_QPA_PLATFORM\n",
                     platform);
    } else {
        std::fputs("tolmaro: cannot open the game's window: no display reached through DISPLAY or WAYLAND_DISPLAY\n",
                   stderr);
    }
    std::_Exit(1);  // Qt is half made: no destructors, no atexit handlers
}

// Qt ends with qFatal, an abort and a core dump, when it finds no display to open a window on.
// While the application is being made, that is the one thing a fatal message can mean: say it in
// one line and leave with status 1. Qt's other messages meanwhile are held back, and told as
// usual once the window system is there; without one, its account of every plugin it tried
// would only bury that line.
void noDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        const std::lock_guard hold(heldMessagesLock);
        heldMessages.push_back({type, context.category, text});
        return;
    }
    cannotOpenWindow();
}

// Without a session bus (su, ssh -X), the bus library would start one of its own through
// dbus-launch, a daemon that outlives the game and leaves its address under ~/.dbus. The game needs
// no bus to play: where none is named and none sits in the runtime folder, it asks for none.
void askForNoSessionBusWhereNoneRuns()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    if (runtime != nullptr && *runtime != '\0' && ::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) {
        return;  // the bus library finds it there
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

int runGame(int /*argc*/, char** /*argv*/)
{
    askForNoSessionBusWhereNoneRuns();
    const QtMessageHandler usual = qInstallMessageHandler(noDisplay);
    holdStderr();
    QApplication application(fixedArgumentCount, fixedArguments);
    // A platform that opened with no screen at all (linuxfb without a framebuffer) has no window either.
    if (QGuiApplication::primaryScreen() == nullptr) {
        cannotOpenWindow();
    }
    const std::string libraries = releaseStderr();
    std::fputs(libraries.c_str(), stderr);
    qInstallMessageHandler(usual);
    {
        const std::lock_guard hold(heldMessagesLock);
        for (const HeldMessage& held : heldMessages) {
            const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
            qt_message_output(held.type, context, held.text);
        }
        heldMessages.clear();
    }

    // One id ties the window to its desktop entry and icon: the X11 window class and the Wayland
    // app id both carry it. No display name: Qt would append it to every title, "GAME OVER" too.
    QApplication::setApplicationName(QStringLiteral(TOLMARO_APP_ID));
    QApplication::setDesktopFileName(QStringLiteral(TOLMARO_APP_ID));

    Form1 form;
    // Wayland leaves the frame to the program; Qt's own has minimize and maximize boxes.
    const std::unique_ptr<DrawnFrame> frame = showFramed(form);
    // Closing Form1 (or its frame) closes the last window, and Qt then leaves the event loop with status 0.
    const int status = QApplication::exec();
    if (frame != nullptr) {
        // On Wayland, Qt 6.4 can hang for good while it takes its connection down, waiting for its
        // event thread: the window is gone, the program would stay. The compositor lets go of all
        // the game had as it leaves, so leave at once.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
