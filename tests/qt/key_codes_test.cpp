// Qt's keys and modifiers in the rules' vocabulary: Windows virtual key codes and the Shift mask.
#include <QKeyEvent>
#include <QTest>

#include "window/qt/key_codes.h"

class KeyCodesTest : public QObject {
    Q_OBJECT

private slots:
    void keyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::newRow("Z steers: 90") << int(Qt::Key_Z) << int(Qt::NoModifier) << 90;
        QTest::newRow("Shift+Z is still Z") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << 90;
        QTest::newRow("Ctrl+Z is still Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << 90;
        QTest::newRow("A") << int(Qt::Key_A) << int(Qt::NoModifier) << 65;
        QTest::newRow("digit 0") << int(Qt::Key_0) << int(Qt::NoModifier) << 48;
        QTest::newRow("digit 9") << int(Qt::Key_9) << int(Qt::NoModifier) << 57;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << 96;
        QTest::newRow("keypad 9") << int(Qt::Key_9) << int(Qt::KeypadModifier) << 105;
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 32;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 27;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 9;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << 8;
        QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << 37;
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 40;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 16;
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << 112;
        QTest::newRow("F12") << int(Qt::Key_F12) << int(Qt::NoModifier) << 123;
        QTest::newRow("comma") << int(Qt::Key_Comma) << int(Qt::NoModifier) << 188;
        QTest::newRow("a key Windows has no code for") << int(Qt::Key_MediaPlay) << int(Qt::NoModifier) << 0;
    }
    void keyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(toKeyCode(event), expected);
    }

    void shiftMask_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << int(Qt::NoModifier) << 0;
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << 1;
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << 2;
        QTest::newRow("Alt") << int(Qt::AltModifier) << 4;
        QTest::newRow("all three") << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 7;
        QTest::newRow("keypad is no modifier of the game") << int(Qt::KeypadModifier) << 0;
    }
    void shiftMask()
    {
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        QCOMPARE(toShift(Qt::KeyboardModifiers(modifiers)), expected);
    }
};

QTEST_GUILESS_MAIN(KeyCodesTest)
#include "key_codes_test.moc"
