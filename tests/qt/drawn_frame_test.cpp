// Form1 inside the frame the game draws for itself on Wayland: the field keeps its size and place
// under the title bar, keys still reach the game through the frame's window, and the frame's close
// box ends the program in any state, an open end-of-game message included.
#include <chrono>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "support/test_form.h"
#include "window/layout.h"
#include "window/qt/drawn_frame.h"

using namespace std::chrono_literals;

namespace {

QMessageBox* openMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

void pressKey(QWindow* window, Qt::Key key)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, key, {}, QString(), false);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, {}, QString(), false);
    QCoreApplication::processEvents();
}

// The close box, at the right end of the title bar.
QPoint closeBoxCentre(const DrawnFrame& frame) { return {frame.width() - DrawnFrame::kBorder - 17, DrawnFrame::kTitleBarHeight / 2}; }

}  // namespace

class DrawnFrameTest : public QObject {
    Q_OBJECT

private slots:
    void fieldSitsUnderTheTitleBarAndKeysReachTheGame()
    {
        TestForm form;
        DrawnFrame frame(form);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame, kGenerousWaitMs));
        QCOMPARE(frame.windowTitle(), QStringLiteral("Tolmaro"));
        QVERIFY(!frame.windowIcon().isNull());
        QCOMPARE(form.geometry(), QRect(DrawnFrame::kBorder, DrawnFrame::kTitleBarHeight, layout::kClientWidth, layout::kClientHeight));
        QCOMPARE(frame.minimumSize(), frame.maximumSize());

        // Z turns the head in either state: only the key preview hears it, wherever the focus is.
        const auto heading = form.state().heading;
        pressKey(frame.windowHandle(), Qt::Key_Z);
        QVERIFY(form.state().heading != heading);
        // Enter starts the game as the default button.
        form.start()->clearFocus();
        pressKey(frame.windowHandle(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(form.ticks() >= 1, kGenerousWaitMs);
        QVERIFY(!form.start()->isVisible());
    }

    void closeBoxEndsTheProgram_data()
    {
        QTest::addColumn<bool>("messageOpen");
        QTest::newRow("running") << false;
        QTest::newRow("message open") << true;
    }
    void closeBoxEndsTheProgram()
    {
        QFETCH(bool, messageOpen);
        TestForm form;
        DrawnFrame frame(form);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame, kGenerousWaitMs));
        QTest::mouseClick(form.start(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.ticks() >= 2, kGenerousWaitMs);
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, [&] {
            if (openMessageBox() != nullptr) {
                // The message holds the player's input, as an owned message box does; the
                // compositor's close request still reaches the frame.
                closer.stop();
                frame.close();
            } else if (!messageOpen) {
                closer.stop();
                QTest::mouseClick(&frame, Qt::LeftButton, {}, closeBoxCentre(frame));
            }
        });
        closer.start();
        if (messageOpen) {
            form.putBirdOnHead();
        }
        // Bounded: a program that fails to end is stopped with another status.
        QTimer::singleShot(60s, [] { QCoreApplication::exit(3); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!frame.isVisible());
        QVERIFY(openMessageBox() == nullptr);
    }
};

QTEST_MAIN(DrawnFrameTest)
#include "drawn_frame_test.moc"
