// Form1 through real Qt events: the window as it opens, START, keys, the picture on screen, the
// end of a game, closing, and the ticks.
#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "rules/caterpillar.h"
#include "window/layout.h"
#include "support/test_form.h"

using namespace std::chrono_literals;

namespace {

// The colour at window pixel (x, y). On a scaled screen (QT_SCALE_FACTOR=2) a window pixel is a
// block of device pixels, which must all be the same: pixel art is enlarged without smoothing.
QColor colourAt(const QImage& image, int x, int y)
{
    const int scale = qRound(image.devicePixelRatio());
    const QColor colour = image.pixelColor(x * scale, y * scale);
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            if (image.pixelColor(x * scale + dx, y * scale + dy) != colour) {
                return QColor();  // a smoothed edge: matches no colour of the game
            }
        }
    }
    return colour;
}
QColor qcolour(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

QRect pixelRect(Sprite sprite, std::int64_t x, std::int64_t y)
{
    const layout::SpriteBox look = layout::spriteBox(sprite);
    return {layout::unitsToPixelsX(x), layout::unitsToPixelsY(y), look.width, look.height};
}

QMessageBox* openMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// Lets the event loop run on while `count` ticks of the game's pace would come due, counted by a
// timer of that pace: a machine that stalls holds the count back just as it would hold the game.
void letTicksComeDue(int count)
{
    int due = 0;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pace, &QTimer::timeout, [&] { ++due; });
    pace.start(16);
    QTRY_VERIFY_WITH_TIMEOUT(due >= count, kGenerousWaitMs);
}

// A key press as the window system delivers it: to the window, which passes it to the focused control.
void pressKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QCoreApplication::processEvents();
}

using Cards = std::array<std::pair<Whole, Whole>, kCardCount>;
Cards cardsOf(const GameState& state)
{
    Cards cards{};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        cards[i] = {state.cardX[i], state.cardY[i]};
    }
    return cards;
}

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

private:
    static void showAndActivate(TestForm& form)
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form, kGenerousWaitMs));
    }

    // START takes the focus when the window opens; a test may take it away.
    static void focusStart(TestForm& form, bool focused)
    {
        if (focused) {
            form.start()->setFocus();
        } else {
            form.start()->clearFocus();
        }
        QCOMPARE(form.start()->hasFocus(), focused);
    }

private slots:
    void initialWindow()
    {
        TestForm form;
        showAndActivate(form);

        QCOMPARE(form.windowTitle(), QStringLiteral("Tolmaro"));
        QCOMPARE(form.size(), QSize(294, 275));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(128, 255, 128));
        QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(form.windowIcon().pixmap(32, 32).toImage().pixelColor(0, 0), QColor(0, 128, 0));

        QCOMPARE(form.start()->geometry(), QRect(232, 232, 57, 33));
        QCOMPARE(form.start()->text(), QStringLiteral("START"));
        QVERIFY(form.start()->isDefault());
        QVERIFY(form.start()->isVisible());

        QCOMPARE(form.label()->pos(), QPoint(0, 0));
        QVERIFY(form.label()->text().isEmpty());
        const QFontInfo font(form.label()->font());
        QCOMPARE(font.family(), QStringLiteral("IPAPGothic"));  // the Japanese proportional gothic
        QCOMPARE(font.pointSize(), 9);
        QVERIFY(font.bold());

        QCOMPARE(form.sprite(Sprite::veka)->geometry(), QRect(65, 85, 26, 24));
        QCOMPARE(form.sprite(Sprite::veks)->geometry(), QRect(65, 61, 26, 24));
        QVERIFY(form.sprite(Sprite::veka)->isVisible());
        QVERIFY(form.sprite(Sprite::veks)->isVisible());
        QVERIFY(!form.sprite(Sprite::tori)->isVisible());
        QCOMPARE(form.sprite(Sprite::tori)->size(), QSize(32, 32));
        for (int number = 1; number <= kCardCount; ++number) {
            const auto i = static_cast<std::size_t>(number - 1);
            QWidget* cardBox = form.sprite(card(number));
            QCOMPARE(cardBox->geometry(), pixelRect(card(number), form.state().cardX[i], form.state().cardY[i]));
            QVERIFY(cardBox->isVisible());
        }
        QCOMPARE(form.ticks(), 0);
    }

    void controlsStackInTheOneOrder()
    {
        TestForm form;
        showAndActivate(form);
        // Qt paints siblings in the order of the children list: bottom first.
        QList<QWidget*> bottomToTop;
        for (QObject* child : form.children()) {
            if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && widget->parentWidget() == &form) {
                bottomToTop << widget;
            }
        }
        int below = -1;
        for (const layout::FieldControl& stacked : layout::kStackingOrder) {
            QWidget* control = stacked.kind == layout::FieldControl::Kind::label1     ? form.label()
                               : stacked.kind == layout::FieldControl::Kind::command1 ? form.start()
                                                                                        : form.sprite(stacked.sprite);
            const int depth = static_cast<int>(bottomToTop.indexOf(control));
            QVERIFY2(depth > below, qPrintable(control->objectName() + QStringLiteral(" lies too low")));
            below = depth;
        }

        // As seen: a card on the score label covers it, and the bird flies over the head.
        form.setScoreText("SCORE 0");
        form.moveSprite(card(1), 0, 0);
        form.setSpriteVisible(Sprite::tori, true);
        form.moveSprite(Sprite::tori, 1000, 1400);
        const QImage screen = form.grab().toImage();
        const QRect covered = form.label()->geometry().intersected(form.sprite(card(1))->geometry());
        QVERIFY(covered.width() > 20 && covered.height() > 5);
        const PixelArt& digit = cardPicture(1);
        for (int y = covered.top(); y <= covered.bottom(); ++y) {
            for (int x = covered.left(); x <= covered.right(); ++x) {
                const bool inPicture = x < digit.width && y < digit.height;
                QCOMPARE(colourAt(screen, x, y), inPicture ? qcolour(digit.colourAt(x, y)) : QColor(Qt::white));
            }
        }
        const QPoint head = form.sprite(Sprite::veka)->geometry().topLeft();
        QCOMPARE(colourAt(screen, head.x() + 1, head.y() + 1), QColor(255, 0, 255));
    }

    void startByClick()
    {
        TestForm form;
        showAndActivate(form);
        QTest::mouseClick(form.start(), Qt::LeftButton);
        QVERIFY(form.start()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(form.ticks() > 0, kGenerousWaitMs);
        QCOMPARE(form.label()->text(), QStringLiteral("SCORE 0"));
    }

    void startByEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("startFocused");
        QTest::newRow("Return, START focused") << int(Qt::Key_Return) << true;
        QTest::newRow("Return, nothing focused") << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter, START focused") << int(Qt::Key_Enter) << true;
        QTest::newRow("keypad Enter, nothing focused") << int(Qt::Key_Enter) << false;
    }
    void startByEnter()
    {
        QFETCH(int, key);
        QFETCH(bool, startFocused);
        TestForm form;
        showAndActivate(form);
        focusStart(form, startFocused);
        int starts = 0;
        form.onStartShown = [&](bool shown) { starts += shown ? 0 : 1; };

        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        pressKey(form.windowHandle(), Qt::Key(key), modifiers);

        QCOMPARE(starts, 1);  // the core took Enter, with START focused or not
        QVERIFY(form.start()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(form.ticks() > 0, kGenerousWaitMs);
    }

    void hiddenStartAnswersNoKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void hiddenStartAnswersNoKey()
    {
        QFETCH(int, key);
        TestForm form;
        showAndActivate(form);
        form.start()->setFocus();
        QSignalSpy clicks(form.start(), &QPushButton::clicked);
        pressKey(form.windowHandle(), Qt::Key_Space);  // the focused button answers Space while shown
        QCOMPARE(clicks.count(), 1);
        QVERIFY(form.start()->isHidden());

        for (int press = 0; press < 3; ++press) {
            pressKey(form.windowHandle(), Qt::Key(key));
        }
        QCOMPARE(clicks.count(), 1);
        QVERIFY(form.start()->isHidden());
    }

    void everyZPressSteersOnce_data()
    {
        QTest::addColumn<bool>("startFocused");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("START focused") << true << int(Qt::NoModifier);
        QTest::newRow("nothing focused") << false << int(Qt::NoModifier);
        QTest::newRow("START focused, Shift held") << true << int(Qt::ShiftModifier);
    }
    void everyZPressSteersOnce()
    {
        QFETCH(bool, startFocused);
        QFETCH(int, modifiers);
        TestForm form;
        showAndActivate(form);
        focusStart(form, startFocused);

        // One press and four auto-repeats of a held key: five steps.
        pressKey(form.windowHandle(), Qt::Key_Z, Qt::KeyboardModifiers(modifiers));
        for (int repeat = 0; repeat < 4; ++repeat) {
            pressKey(form.windowHandle(), Qt::Key_Z, Qt::KeyboardModifiers(modifiers), true);
        }
        double expected = 0.0;
        for (int step = 0; step < 5; ++step) {
            expected += kSteerStep;
        }
        QCOMPARE(form.state().heading, expected);
        QCOMPARE(form.state().headX, form.state().tailX + 98);  // the fifth step's offset
        QCOMPARE(form.state().headY, form.state().tailY + 387);

        pressKey(form.windowHandle(), Qt::Key_X);
        QCOMPARE(form.state().heading, expected);
        QVERIFY(form.start()->isVisible());  // steering does not start a game
    }

    // Where a press lands: the bare field, a sprite or the label over it hold the field; START does not.
    void aPressHoldsTheFieldOnlyOffStart_data()
    {
        QTest::addColumn<QString>("on");
        QTest::addColumn<bool>("holds");
        QTest::newRow("the bare field") << QString() << true;
        QTest::newRow("a card") << QStringLiteral("card(1)") << true;
        QTest::newRow("the label") << QStringLiteral("Label1") << true;
        QTest::newRow("START") << QStringLiteral("Command1") << false;
    }
    void aPressHoldsTheFieldOnlyOffStart()
    {
        QFETCH(QString, on);
        QFETCH(bool, holds);
        TestForm form;
        showAndActivate(form);
        focusStart(form, true);
        form.setScoreText("SCORE 0");
        QWidget* target = on.isEmpty() ? &form : form.findChild<QWidget*>(on);
        QVERIFY(target != nullptr);
        const QPoint place = on.isEmpty() ? QPoint(150, 250) : target->rect().center();
        QVERIFY(on.isEmpty() || form.childAt(target->mapTo(&form, place)) == target);

        QTest::mousePress(target, Qt::LeftButton, {}, place);
        QCOMPARE(form.core().fieldHeld(), holds);
        QCOMPARE(form.state().heading, holds ? kSteerStep : 0.0);
        QVERIFY(form.start()->hasFocus());  // a hold moves no focus
        QCOMPARE(form.core().playState(), PlayState::Stopped);

        // Dragged off the field, the hold ends there; the release then changes nothing.
        QTest::mouseMove(target, target->mapFrom(&form, QPoint(-20, 150)));
        QVERIFY(!form.core().fieldHeld());
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(&form, QPoint(-20, 150)));
        QVERIFY(!form.core().fieldHeld());
    }

    // Any finger that went down on the field keeps it held; a touch that begins on START is START's.
    void fingersHoldTheField()
    {
        TestForm form;
        showAndActivate(form);
        const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());  // the test's to delete
        QPointingDevice* screen = touchScreen.get();

        QTest::touchEvent(&form, screen).press(0, QPoint(40, 200));
        QVERIFY(form.core().fieldHeld());
        QTest::touchEvent(&form, screen).stationary(0).press(1, QPoint(150, 150));
        QCOMPARE(form.state().heading, kSteerStep);  // the second finger sends no Z of its own
        QTest::touchEvent(&form, screen).release(0, QPoint(40, 200)).stationary(1);
        QVERIFY(form.core().fieldHeld());
        QTest::touchEvent(&form, screen).move(1, QPoint(150, 400));  // slid off the field
        QVERIFY(!form.core().fieldHeld());
        QTest::touchEvent(&form, screen).release(1, QPoint(150, 400));

        // Another window made active while a finger is down: the release would go there.
        QTest::touchEvent(&form, screen).press(3, QPoint(150, 150));
        QVERIFY(form.core().fieldHeld());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!form.core().fieldHeld());
        QTest::touchEvent(&form, screen).release(3, QPoint(150, 150));
        other.hide();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QTest::touchEvent(&form, screen).press(2, form.start()->geometry().center());
        QVERIFY(!form.core().fieldHeld());
        QTest::touchEvent(&form, screen).release(2, form.start()->geometry().center());
        QCOMPARE(form.state().heading, 2 * kSteerStep);
    }

    void grabShowsFieldTailAndEyes()
    {
        TestForm form;
        showAndActivate(form);
        const QImage screen = form.grab().toImage();
        QCOMPARE(screen.deviceIndependentSize().toSize(), QSize(294, 275));

        // The field, wherever no control or sprite lies.
        QList<QRect> covered{form.start()->geometry(), form.sprite(Sprite::veka)->geometry(),
                             form.sprite(Sprite::veks)->geometry(), form.label()->geometry()};
        for (int number = 1; number <= kCardCount; ++number) {
            covered << form.sprite(card(number))->geometry();
        }
        int fieldPixels = 0;
        for (int y = 0; y < 275; y += 7) {
            for (int x = 0; x < 294; x += 7) {
                if (std::none_of(covered.begin(), covered.end(), [&](const QRect& r) { return r.contains(x, y); })) {
                    QCOMPARE(colourAt(screen, x, y), QColor(128, 255, 128));
                    ++fieldPixels;
                }
            }
        }
        QVERIFY(fieldPixels > 500);

        // The tail: a black frame filled with dark green.
        const QRect tail = form.sprite(Sprite::veks)->geometry();
        QCOMPARE(colourAt(screen, tail.left(), tail.top()), QColor(Qt::black));
        QCOMPARE(colourAt(screen, tail.center().x(), tail.center().y()), QColor(0, 128, 0));

        // The head: its picture starts inside the frame; both eyes with their highlights show.
        const QPoint inside = form.sprite(Sprite::veka)->geometry().topLeft() + QPoint(1, 1);
        const auto at = [&](int column, int row) { return colourAt(screen, inside.x() + column, inside.y() + row); };
        QCOMPARE(at(5, 10), QColor(Qt::black));           // left eye
        QCOMPARE(at(15, 10), QColor(Qt::black));          // right eye
        QCOMPARE(at(6, 9), QColor(192, 192, 192));        // left highlight
        QCOMPARE(at(17, 10), QColor(192, 192, 192));      // right highlight
        QCOMPARE(at(10, 10), QColor(0, 128, 0));          // between the eyes
        QCOMPARE(at(5, 3), QColor(0, 128, 0));            // above them
        QCOMPARE(colourAt(screen, inside.x() - 1, inside.y() + 10), QColor(Qt::black));  // the frame
    }

    void cardsShowTheirDigitsOnWhite()
    {
        TestForm form;
        showAndActivate(form);
        const QImage screen = form.grab().toImage();
        // Card 5, the top card, scattered clear of the caterpillar and START.
        const QRect lastCard = form.sprite(card(kCardCount))->geometry();
        const QRect caterpillar = form.sprite(Sprite::veka)->geometry().united(form.sprite(Sprite::veks)->geometry());
        QVERIFY(!lastCard.intersects(caterpillar) && !lastCard.intersects(form.start()->geometry()));
        const PixelArt& digit = cardPicture(kCardCount);
        for (int y = 0; y < lastCard.height(); ++y) {
            for (int x = 0; x < lastCard.width(); ++x) {
                if (!form.rect().contains(lastCard.topLeft() + QPoint(x, y))) {
                    continue;
                }
                const bool inPicture = x < digit.width && y < digit.height;
                const QColor expected = inPicture ? qcolour(digit.colourAt(x, y)) : QColor(Qt::white);
                QCOMPARE(colourAt(screen, lastCard.x() + x, lastCard.y() + y), expected);
            }
        }
    }

    void theWindowShowsWhereTheRulesPutEverything()
    {
        // Each tick redraws only what moved. A bird that crawls less than a pixel on one axis and
        // jumps on the other crosses the cards, the caterpillar and the label: every tick the
        // sprites stand where the last tick drew them, and at the end the window looks exactly as
        // the whole of it drawn afresh.
        FormCoreOptions options = seededOptions({{300, 800}, {250, 2200}, {900, 2500}, {3000, 600}, {3200, 3500}});
        options.tickInterval = TickPacer::Duration::zero();
        TestForm form(std::move(options));
        showAndActivate(form);
        form.setSpriteVisible(Sprite::tori, true);
        form.state().birdX = 500;
        form.state().birdY = 0;
        form.state().birdVX = -3;
        form.state().birdVY = 45;
        form.answerMessage = [] {};  // the bird keeps clear of the head: no message should open

        constexpr std::array kMoving{Sprite::veka, Sprite::veks, Sprite::tori};
        std::array<QRect, kMoving.size()> drawn{};
        int wrongPlaces = 0;
        form.atTickStart = [&] {
            const GameState& state = form.state();
            const std::array<QRect, kMoving.size()> now{pixelRect(Sprite::veka, state.headX, state.headY),
                                                         pixelRect(Sprite::veks, state.tailX, state.tailY),
                                                         pixelRect(Sprite::tori, state.birdX, state.birdY)};
            for (std::size_t i = 0; i < kMoving.size(); ++i) {
                wrongPlaces += form.ticks() > 1 && form.sprite(kMoving[i])->geometry() != drawn[i] ? 1 : 0;
            }
            drawn = now;
            if (form.ticks() == 150) {
                form.core().setTickPeriod(0);
            }
        };
        QTest::mouseClick(form.start(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(form.ticks(), 150, kGenerousWaitMs);
        QCOMPARE(form.messages, 0);
        QCOMPARE(wrongPlaces, 0);

        const auto shown = [&] { return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32); };
        const QImage afresh = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), afresh, kGenerousWaitMs);
    }

    void gameOverThroughTheEventLoop()
    {
        TestForm form;
        showAndActivate(form);
        QTest::mouseClick(form.start(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.ticks() >= 3, kGenerousWaitMs);

        const Cards before = cardsOf(form.state());
        int ticksWhileOpen = -1;
        bool startShownWhileOpen = true;
        form.answerMessage = [&] {
            const int ticksAtOpen = form.ticks();
            letTicksComeDue(16);  // the event loop runs on, as under a real message box
            ticksWhileOpen = form.ticks() - ticksAtOpen;
            startShownWhileOpen = form.start()->isVisible();
        };
        form.putBirdOnHead();
        QTRY_COMPARE_WITH_TIMEOUT(form.messages, 1, kGenerousWaitMs);

        QCOMPARE(form.lastTitle, std::string("GAME OVER"));
        QCOMPARE(form.lastMessage, std::string("SCORE 0"));
        QCOMPARE(ticksWhileOpen, 0);
        QVERIFY(!startShownWhileOpen);
        QVERIFY(form.start()->isVisible());
        QCOMPARE(form.label()->text(), QStringLiteral("SCORE 0"));  // kept until the next game's first tick

        // Stopped: no more ticks, and a new game is set up with a fresh scatter.
        const int ticksAtEnd = form.ticks();
        letTicksComeDue(16);
        QCOMPARE(form.ticks(), ticksAtEnd);
        QCOMPARE(form.state().headX, 1000);
        QCOMPARE(form.state().headY, 1400);
        QVERIFY(cardsOf(form.state()) != before);
        for (int number = 1; number <= kCardCount; ++number) {
            const auto i = static_cast<std::size_t>(number - 1);
            QCOMPARE(form.sprite(card(number))->geometry(),
                     pixelRect(card(number), form.state().cardX[i], form.state().cardY[i]));
        }

        // And the next game starts with Enter.
        pressKey(form.windowHandle(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(form.ticks() > ticksAtEnd, kGenerousWaitMs);
    }

    void theMessageBoxHoldsTheGame()
    {
        TestForm form;
        showAndActivate(form);
        QTest::mouseClick(form.start(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.ticks() >= 3, kGenerousWaitMs);

        // The box runs its own event loop inside the tick: look at it from a timer.
        QString title, text;
        int buttons = 0, ticksAtOpen = -1, ticksWhileOpen = -1;
        bool steeredWhileOpen = true;
        QWidget* owner = nullptr;
        QTimer watcher;
        watcher.setInterval(20);
        connect(&watcher, &QTimer::timeout, [&] {
            QMessageBox* box = openMessageBox();
            if (box == nullptr) {
                return;
            }
            if (ticksAtOpen < 0) {
                ticksAtOpen = form.ticks();
                title = box->windowTitle();
                text = box->text();
                buttons = static_cast<int>(box->buttons().size());
                owner = box->parentWidget();
                const double heading = form.state().heading;
                pressKey(form.windowHandle(), Qt::Key_Z);  // Form1 takes no key meanwhile
                steeredWhileOpen = form.state().heading != heading;
                return;
            }
            if (ticksWhileOpen < 0) {
                letTicksComeDue(16);
                ticksWhileOpen = form.ticks() - ticksAtOpen;
                box->button(QMessageBox::Ok)->click();
            }
        });
        watcher.start();
        form.putBirdOnHead();
        QTRY_VERIFY_WITH_TIMEOUT(form.start()->isVisible(), kGenerousWaitMs);
        watcher.stop();

        QCOMPARE(title, QStringLiteral("GAME OVER"));
        QCOMPARE(text, QStringLiteral("SCORE 0"));
        QCOMPARE(buttons, 1);
        QCOMPARE(owner, &form);
        QCOMPARE(ticksWhileOpen, 0);
        QVERIFY(!steeredWhileOpen);
        QVERIFY(openMessageBox() == nullptr);
    }

    void closingEndsTheProgram_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("stopped") << QStringLiteral("stopped");
        QTest::newRow("running") << QStringLiteral("running");
        QTest::newRow("message open") << QStringLiteral("message open");
    }
    void closingEndsTheProgram()
    {
        QFETCH(QString, when);
        TestForm form;
        showAndActivate(form);
        if (when != QStringLiteral("stopped")) {
            QTest::mouseClick(form.start(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(form.ticks() >= 2, kGenerousWaitMs);
        }
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, [&] {
            if (when != QStringLiteral("message open") || openMessageBox() != nullptr) {
                closer.stop();
                form.close();
            }
        });
        closer.start();
        if (when == QStringLiteral("message open")) {
            form.putBirdOnHead();
        }
        // Bounded: a program that fails to end is stopped with another status.
        QTimer::singleShot(10s, [] { QCoreApplication::exit(3); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form.isVisible());
        QVERIFY(openMessageBox() == nullptr);
    }

    void ticksKeepComing()
    {
        // How steady the pace is belongs to the bench; here the ticks only have to keep coming.
        TestForm form;
        showAndActivate(form);
        QTest::mouseClick(form.start(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.ticks() >= 1, kGenerousWaitMs);
        const int first = form.ticks();
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(form.ticks() >= first + 64, kGenerousWaitMs);
        qInfo("for a reader: %d ticks in %.2f s", form.ticks() - first, static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
