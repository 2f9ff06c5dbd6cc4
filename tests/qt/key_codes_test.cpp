// Qt's keys and modifiers in the rules' vocabulary: Windows virtual key codes and the Shift mask.
#include <QKeyEvent>
#include <QTest>

#include "window/qt/key_codes.h"

// Each _data slot fills a table and the slot of the same name runs once per row, reading its
// columns with QFETCH; modifiers travel as int and are cast back to Qt::KeyboardModifiers before
// the call under test.
class KeyCodesTest : public QObject {
    Q_OBJECT

private slots:
    // Shift and Ctrl leave a letter's code unchanged, while the keypad modifier moves digits 0 to
    // 9 from 48..57 to 96..105. Return and keypad Enter both give 13. A key with no Windows code,
    // such as media play, expects 0.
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
        // This event has no native scan code, native key or text, so toKeyCode can go only by the
        // Qt key and the modifiers.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(toKeyCode(event), expected);
    }

    // A letter key as Qt gives it on X11 and Wayland under each layout (its key, XKB keycode, keysym
    // and text, as read off the real program): Windows' Z is the key labelled Z where the layout has
    // Latin letters, and the key in Z's place (keycode 52) where it has none.
    void layouts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("keycode");
        QTest::addColumn<int>("keysym");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        // Latin layouts are decided by the Qt key alone: the German z at keycode 29 still gives
        // 90. Where the Qt key is a non-Latin letter, the keycode picks the code: 52 gives 90, 29
        // gives 89, 53 gives 88, 24 gives 81 and 58 gives 77, with or without Shift.
        const int none = Qt::NoModifier;
        QTest::newRow("us: z in Z's place") << int(Qt::Key_Z) << 52 << 0x7a << "z" << none << 90;
        QTest::newRow("us: y") << int(Qt::Key_Y) << 29 << 0x79 << "y" << none << 89;
        QTest::newRow("de: z in Y's place") << int(Qt::Key_Z) << 29 << 0x7a << "z" << none << 90;
        QTest::newRow("de: y in Z's place") << int(Qt::Key_Y) << 52 << 0x79 << "y" << none << 89;
        QTest::newRow("fr: z in W's place") << int(Qt::Key_Z) << 25 << 0x7a << "z" << none << 90;
        QTest::newRow("fr: w in Z's place") << int(Qt::Key_W) << 52 << 0x77 << "w" << none << 87;
        QTest::newRow("ru, ua: я in Z's place") << 0x42f << 52 << 0x6d1 << "я" << none << 90;
        QTest::newRow("ru, ua: Shift+я") << 0x42f << 52 << 0x6f1 << "Я" << int(Qt::ShiftModifier) << 90;
        QTest::newRow("ru, ua: н in Y's place") << 0x41d << 29 << 0x6ce << "н" << none << 89;
        QTest::newRow("ru: ч in X's place") << 0x427 << 53 << 0x6de << "ч" << none << 88;
        QTest::newRow("ru: й in Q's place") << 0x419 << 24 << 0x6ca << "й" << none << 81;
        QTest::newRow("ru: ь in M's place") << 0x42c << 58 << 0x6d8 << "ь" << none << 77;
        // A non-Latin letter whose keycode is not one of the letter places gives 0 rather than a
        // guess.
        QTest::newRow("ru: ж off the letter places has no code") << 0x416 << 47 << 0x6d6 << "ж" << none << 0;
        QTest::newRow("gr: ζ in Z's place") << 0x396 << 52 << 0x7f6 << "ζ" << none << 90;
        QTest::newRow("gr: υ in Y's place") << 0x3a5 << 29 << 0x7f5 << "υ" << none << 89;
        QTest::newRow("il: ז in Z's place") << 0x5d6 << 52 << 0xce6 << "ז" << none << 90;
        QTest::newRow("il: ט in Y's place") << 0x5d8 << 29 << 0xce8 << "ט" << none << 89;
        // A Latin letter outside A to Z also gives 0, and it does not fall back to its keycode the
        // way the non-Latin letters do.
        QTest::newRow("de: ö is Latin, and has no code") << int(Qt::Key_Odiaeresis) << 47 << 0xf6 << "ö" << none << 0;
        QTest::newRow("fr: & on the digit row stays as it was") << int(Qt::Key_Ampersand) << 10 << 0x26 << "&" << none << 0;
        // With keycode 0 there is no place to map from, so even a Cyrillic letter gives 0.
        QTest::newRow("a Cyrillic letter with no place (a synthetic event)") << 0x42f << 0 << 0 << "я" << none << 0;
    }
    void layouts()
    {
        QFETCH(int, key);
        QFETCH(int, keycode);
        QFETCH(int, keysym);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        // The keycode and keysym go in as the event's native scan code and native virtual key,
        // with native modifiers 0, alongside the text.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(keycode), quint32(keysym),
                              0, text);
        QCOMPARE(toKeyCode(event), expected);
    }

    // Shift, Ctrl and Alt map to the bits 1, 2 and 4 and combine by OR, so all three give 7. The
    // keypad flag adds no bit.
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

// The tests run under a QCoreApplication with no widgets. The moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(KeyCodesTest)
#include "key_codes_test.moc"
