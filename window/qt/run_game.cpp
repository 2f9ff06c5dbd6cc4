#include "window/run_game.h"

#include <QApplication>

#include "window/layout.h"
#include "window/qt/form1.h"

int runGame(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(layout::kCaption));
    QApplication::setDesktopFileName(QStringLiteral("tolmaro"));

    Form1 form;
    form.show();
    // Closing Form1 closes the last window, and Qt then leaves the event loop with status 0.
    return QApplication::exec();
}
