#include "window/run_game.h"

#include <QApplication>

#include "assets/pixel_art.h"
#include "window/layout.h"
#include "window/qt/form1.h"
#include "window/qt/qt_pictures.h"

int runGame(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(layout::kCaption));
    QApplication::setDesktopFileName(QStringLiteral("tolmaro"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(toImage(iconPicture()))));

    Form1 form;
    form.show();
    // Closing Form1 closes the last window, and Qt then leaves the event loop with status 0.
    return QApplication::exec();
}
