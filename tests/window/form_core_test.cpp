// Form1's behaviour apart from any toolkit: loading, keys, START and the tick's pace and guard,
// driven as a window drives the core, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/chosen_random.h"
#include "support/fake_window.h"
#include "support/fresh_game.h"
#include "support/probe_in_front.h"
#include "support/seeded_options.h"
#include "window/form_core.h"
#include "window/recording_view.h"

using namespace std::chrono_literals;

namespace {

// Drives FormCore through a FakeWindow on a hand-moved clock, checking the opening screen, keys,
// START, the tick's pace and the field hold. The tests act as the window's event loop: they move
// `now`, ring the alarm the core last set, and read back the sprites, texts and calls the core
// gave the window. A Watcher records ticks, keys and held alarms from inside. Callbacks passed to
// onMessage run inside the end-of-game message, so they play the part of the message's own event
// loop. kInterval is one 15.625 ms timer step, so 64 ticks make a second.
constexpr TickPacer::Duration kInterval = TickPacer::kGranularity;  // START's 1 ms request

class FormCoreTest : public ::testing::Test {
protected:
    // Nullopt lets the pacer round the rules' period up to timer steps, and a given duration
    // replaces it. `core` is declared last, so the clock, window and watcher that options() hands
    // it already exist when it is built. load() runs before every test, so each test starts from
    // the opening screen.
    explicit FormCoreTest(std::optional<TickPacer::Duration> tickInterval = std::nullopt)
        : core(window, options(tickInterval))
    {
        core.load();
    }

    FormCoreOptions options(std::optional<TickPacer::Duration> tickInterval)
    {
        auto random = std::make_unique<ChosenRandom>(7);
        random->chooseScatter(kFarCards);
        // The fields are in FormCoreOptions' order, and the empty rulesView makes the core draw
        // for the rules itself.
        return {std::move(random), clock.reader(), tickInterval, &watcher, {}};
    }

    // Let the clock run until the alarm rings, then ring it.
    void ringOnTime()
    {
        // Advancing by exactly the wait the core asked for lands on the deadline, so the ring is
        // due and not early.
        ASSERT_TRUE(window.wait.has_value()) << "no alarm set";
        now += *window.wait;
        core.alarmRang();
    }

    void putBirdOnHead()
    {
        // With the bird on the head and not moving, the tests rely on the next tick ending the
        // game and showing the message.
        GameState& state = core.state();
        state.birdX = state.headX;
        state.birdY = state.headY;
        state.birdVX = state.birdVY = 0;
    }

    struct Watcher : FormWatcher {
        void tickStarting(GameState&) override { ++ticks; }
        void keyArriving(GameState&, KeyCode key) override { keys.push_back(key); }
        void tickHeld() override { ++held; }
        int ticks = 0, held = 0;
        std::vector<KeyCode> keys;
    };

    HandClock clock;
    // An alias for the hand clock's time, so `now += …` moves the clock the core reads.
    TickPacer::Clock::time_point& now = clock.now;
    FakeWindow window;
    RecordingView& screen = window.screen;
    Watcher watcher;
    FormCore core;
};

TEST_F(FormCoreTest, LoadMakesTheWholeOpeningScreenWhateverTheWindowStartedWith)
{
    const GameState& state = core.state();
    EXPECT_EQ(state.headX, 1000);
    EXPECT_EQ(state.headY, 1400);
    struct Shown {
        Sprite sprite;
        std::int64_t x, y;
        bool visible;
    };
    const Shown opening[] = {
        {Sprite::veka, 1000, 1400, true},
        {Sprite::veks, 1000, 1000, true},
        {Sprite::tori, -50000, -50000, false},  // waiting, hidden until the first set is complete
    };
    for (const Shown& expected : opening) {
        const auto& shown = screen.sprite(expected.sprite);
        EXPECT_EQ(shown.x, expected.x) << spriteName(expected.sprite);
        EXPECT_EQ(shown.y, expected.y) << spriteName(expected.sprite);
        EXPECT_EQ(shown.visible, expected.visible) << spriteName(expected.sprite);
    }
    for (int number = 1; number <= kCardCount; ++number) {
        const auto& shown = screen.sprite(card(number));
        EXPECT_TRUE(shown.visible);
        EXPECT_EQ(shown.x, kFarCards[static_cast<std::size_t>(number - 1)].first) << "the chosen scatter";
    }
    EXPECT_EQ(screen.scoreText(), "");
    EXPECT_TRUE(screen.startButtonVisible());
    EXPECT_TRUE(core.startShown());
    EXPECT_EQ(core.playState(), PlayState::Stopped);
    // Stopped means no alarm is pending until START or a period asks for one.
    EXPECT_FALSE(window.wait.has_value());
    EXPECT_EQ(core.ticks(), 0U);
}

TEST_F(FormCoreTest, KeysReachTheRulesAndEnterActivatesStartOnlyWhileItShows)
{
    struct Case {
        const char* what;
        bool startShown;
        KeyCode key;
        KeyAfter after;
        bool steers;
        PlayState then;
    };
    const Case cases[] = {
        {"Z steers and goes on to the focused control", true, kKeyZ, KeyAfter::passOn, true, PlayState::Stopped},
        {"Z steers with START hidden too", false, kKeyZ, KeyAfter::passOn, true, PlayState::Stopped},
        {"another key changes nothing", true, 'A', KeyAfter::passOn, false, PlayState::Stopped},
        {"Enter with START shown starts the game", true, kKeyEnter, KeyAfter::usedUp, false, PlayState::Running},
        {"Enter with START hidden is used up", false, kKeyEnter, KeyAfter::usedUp, false, PlayState::Stopped},
    };
    for (const Case& c : cases) {
        // This resets the Running left behind by the Enter case, so each case starts Stopped.
        core.setTickPeriod(0);
        core.setStartButtonVisible(c.startShown);
        const double heading = core.state().heading;
        watcher.keys.clear();

        EXPECT_EQ(core.keyDown(c.key, kShiftMask), c.after) << c.what;

        EXPECT_EQ(core.state().heading != heading, c.steers) << c.what;
        EXPECT_EQ(watcher.keys, std::vector<KeyCode>{c.key}) << c.what << ": every key reaches Form_KeyDown";
        EXPECT_EQ(core.playState(), c.then) << c.what;
        // START stays shown only if it showed and the key did not start the game, because
        // Command1_Click hides it.
        EXPECT_EQ(screen.startButtonVisible(), c.startShown && c.then == PlayState::Stopped) << c.what;
    }
}

TEST_F(FormCoreTest, StartClickStartsThePaceAndAHiddenStartAnswersNothing)
{
    core.startClicked();
    EXPECT_EQ(core.playState(), PlayState::Running);
    EXPECT_FALSE(screen.startButtonVisible());
    ASSERT_TRUE(window.wait.has_value());
    // The alarm waits for a whole interval from the click and does not tick at once.
    EXPECT_EQ(*window.wait, kInterval) << "the first tick comes one interval after START";

    screen.clearCalls();
    core.startClicked();  // hidden now
    // startClicked returns before calling Command1_Click while START is hidden, so the view sees
    // no calls.
    EXPECT_TRUE(screen.calls().empty()) << "no second Command1_Click";
}

TEST_F(FormCoreTest, EachTickRunsOnceAtItsDeadlineAndAnEarlyAlarmWaitsForTheRest)
{
    core.startClicked();
    // 5 ms before the deadline, the ring runs no tick and asks for only the remaining 5 ms.
    now += kInterval - 5ms;
    core.alarmRang();
    EXPECT_EQ(core.ticks(), 0U) << "rang early";
    EXPECT_EQ(*window.wait, 5ms);

    ringOnTime();
    EXPECT_EQ(core.ticks(), 1U);
    EXPECT_EQ(screen.scoreText(), "SCORE 0");
    EXPECT_EQ(*window.wait, kInterval);

    now += kInterval + 3ms;  // delivered late: the next deadline does not move
    core.alarmRang();
    EXPECT_EQ(core.ticks(), 2U);
    // The deadline was kInterval after the last one. Ringing 3 ms late leaves kInterval minus 3 ms
    // until the next.
    EXPECT_EQ(*window.wait, kInterval - 3ms);
    EXPECT_EQ(watcher.ticks, 2);
}

TEST_F(FormCoreTest, NoBurstAfterAStall)
{
    core.startClicked();
    ringOnTime();
    now += 2s;  // the window was dragged, the machine stalled
    core.alarmRang();
    // One tick for the whole 2 s stall, then a full interval, with no burst of the 127 missed
    // ticks.
    EXPECT_EQ(core.ticks(), 2U);
    EXPECT_EQ(*window.wait, kInterval) << "lost ticks are not made up";
    core.alarmRang();  // a stale second ring at the same moment
    EXPECT_EQ(core.ticks(), 2U);
}

TEST_F(FormCoreTest, TickPeriodStartsKeepsAndStops)
{
    core.setTickPeriod(1);
    ASSERT_TRUE(window.wait.has_value());
    now += 10ms;
    const int sets = window.sets;
    core.setTickPeriod(1);
    // The same period returns before startPace, so the window gets no new alarm.
    EXPECT_EQ(window.sets, sets) << "a running tick at the same period keeps its pace";
    now += kInterval - 10ms;
    core.alarmRang();
    EXPECT_EQ(core.ticks(), 1U) << "kept means the first deadline did not move either";

    core.setTickPeriod(40);  // another period starts afresh from now, rounded up to timer steps
    // A 40 ms request is 2.56 steps of 15.625 ms, and it rounds up to 3 steps, which is 46.875 ms.
    EXPECT_EQ(*window.wait, 3 * kInterval);

    core.setTickPeriod(0);
    EXPECT_FALSE(window.wait.has_value());
    EXPECT_EQ(core.playState(), PlayState::Stopped);
    now += 1s;
    // With period 0, alarmRang only tries the hold alarm. No field is steering, so it sets nothing
    // and runs no tick.
    core.alarmRang();  // an alarm already on its way
    EXPECT_EQ(core.ticks(), 1U);

    EXPECT_THROW(core.setTickPeriod(-1), std::invalid_argument);
}

TEST_F(FormCoreTest, TheMessageHoldsEveryTickAndKeyUntilItIsDismissed)
{
    core.startClicked();
    ringOnTime();
    std::vector<KeyAfter> keysWhileOpen;
    double headingWhileOpen = 0;
    bool busyWhileOpen = false;
    screen.onMessage([&] {
        // The message's own event loop keeps serving the window: a tick comes due, keys arrive.
        busyWhileOpen = core.busy();
        headingWhileOpen = core.state().heading;
        for (int ring = 0; ring < 3; ++ring) {
            now += kInterval;
            // Each ring is held: watcher.held grows, and neither a tick nor a new alarm follows.
            core.alarmRang();
        }
        // With busy_ up, both keys return passOn before Form_KeyDown, and Enter is not used up.
        keysWhileOpen = {core.keyDown(kKeyZ, 0), core.keyDown(kKeyEnter, 0)};
        EXPECT_EQ(core.state().heading, headingWhileOpen) << "Z does not steer while the message is open";
        // This is ignored, because startClicked returns while a handler runs.
        core.startClicked();
    });
    putBirdOnHead();
    now += kInterval;
    core.alarmRang();

    EXPECT_EQ(screen.messagesShown(), 1);
    EXPECT_TRUE(busyWhileOpen);
    // One tick from ringOnTime and the one that ended the game. The three rings inside the message
    // ran none.
    EXPECT_EQ(core.ticks(), 2U) << "no tick ran inside the message";
    EXPECT_EQ(watcher.held, 3);
    EXPECT_EQ(keysWhileOpen, (std::vector<KeyAfter>{KeyAfter::passOn, KeyAfter::passOn})) << "the message's";
    EXPECT_FALSE(core.busy());
    EXPECT_EQ(core.playState(), PlayState::Stopped) << "the game over stopped the tick";
    EXPECT_FALSE(window.wait.has_value());
    EXPECT_TRUE(screen.startButtonVisible());

    // Game over stopped the tick and showed START again, so Enter now starts a fresh pace one
    // interval away.
    EXPECT_EQ(core.keyDown(kKeyEnter, 0), KeyAfter::usedUp) << "START is back, and Enter takes it";
    EXPECT_EQ(core.playState(), PlayState::Running);
    EXPECT_EQ(*window.wait, kInterval);
}

// The field held: a pointer down on it is Z held on the keyboard.
class FieldHoldTest : public FormCoreTest {
protected:
    // A thirtieth of a second, the gap between repeats after the first.
    static constexpr TickPacer::Duration kRepeat = TickPacer::Duration(1s) / FieldHold::kRepeatsPerSecond;

    // Counts only Z keys, so other keys would not disturb the count.
    int zs() const { return static_cast<int>(std::count(watcher.keys.begin(), watcher.keys.end(), kKeyZ)); }

    // Rings every alarm until `span` of the clock has passed, as a window's timer would.
    void runFor(TickPacer::Duration span)
    {
        const auto until = now + span;
        // Only alarms that fall within the span ring. Each ring lets the core set the next wait,
        // which this loop then reads.
        while (window.wait.has_value() && now + *window.wait <= until) {
            now += *window.takeAlarm();
            core.alarmRang();
        }
        if (window.wait.has_value()) {
            *window.wait -= until - now;  // the timer runs on
        }
        now = until;
    }
};

TEST_F(FieldHoldTest, OneZAtOnceTheFirstRepeatAfterHalfASecondThenThirtyASecond)
{
    const double heading = core.state().heading;
    core.fieldPressed(1);
    EXPECT_EQ(zs(), 1) << "the first Z goes at once";
    EXPECT_NE(core.state().heading, heading) << "and steers as the keyboard's does";
    ASSERT_TRUE(window.wait.has_value());
    // The first repeat waits 500 ms, the keyboard's repeat delay.
    EXPECT_EQ(*window.wait, 500ms);

    now += 500ms - 1ms;
    core.alarmRang();
    EXPECT_EQ(zs(), 1) << "rang early";
    ringOnTime();
    EXPECT_EQ(zs(), 2) << "the first repeat";
    EXPECT_EQ(*window.wait, kRepeat);

    // Repeats 1 to 29 land before the span ends, and the 30th, one full second after the first
    // repeat, is still half a repeat away.
    runFor(1s - kRepeat / 2);
    EXPECT_EQ(zs(), 2 + 29);
    runFor(kRepeat);
    EXPECT_EQ(zs(), 2 + 30) << "30 repeats a second, without drifting";

    EXPECT_EQ(core.playState(), PlayState::Stopped) << "a hold does not start the game";
    EXPECT_TRUE(screen.startButtonVisible());

    core.fieldReleased(1);
    EXPECT_FALSE(core.fieldHeld());
    runFor(1s);
    EXPECT_EQ(zs(), 32) << "lifted, the field sends no more";
    EXPECT_FALSE(window.wait.has_value()) << "and sets no alarm";
}

TEST_F(FieldHoldTest, TheTicksKeepTheirPaceWhileTheFieldIsHeld)
{
    core.startClicked();
    now += kInterval / 3;
    core.fieldPressed(1);
    // The alarm is the sooner of the tick's rest, two thirds of an interval, and the hold's 500
    // ms.
    EXPECT_EQ(*window.wait, kInterval - kInterval / 3) << "the tick comes first";
    runFor(2s);
    EXPECT_EQ(core.ticks(), 128U) << "64 ticks a second, as without a hold";
    // The first repeat comes 500 ms after the press. The 45th repeat after it comes at exactly 1.5
    // s more, on the span's end, which runFor still rings.
    EXPECT_EQ(zs(), 1 + 1 + 45) << "the Z at the press, its first repeat, then 30 a second";
    EXPECT_EQ(core.playState(), PlayState::Running);

    core.fieldReleased(1);
    runFor(1s);
    EXPECT_EQ(core.ticks(), 192U);
    EXPECT_EQ(zs(), 47);
}

TEST_F(FieldHoldTest, AnyPointerThatWentDownOnTheFieldKeepsItHeld)
{
    core.fieldPressed(1);
    core.fieldPressed(2);
    EXPECT_EQ(zs(), 1) << "a second finger joins the hold: no Z of its own";
    runFor(1s);
    // The first repeat at 500 ms, then 15 more, the last exactly at the 1 s mark.
    EXPECT_EQ(zs(), 1 + 1 + 15) << "nor a pace of its own";

    // press() skips a pointer already down, so pointer 2 is not stored twice.
    core.fieldPressed(2);  // its lift was missed
    core.fieldReleased(1);
    // Removing a pointer that is not down changes nothing.
    core.fieldReleased(7);  // never went down on the field
    EXPECT_TRUE(core.fieldHeld()) << "the second finger keeps it held";
    runFor(1s);
    EXPECT_EQ(zs(), 17 + 30);

    core.fieldReleased(2);
    EXPECT_FALSE(core.fieldHeld());
    runFor(1s);
    EXPECT_EQ(zs(), 47) << "the last finger lifted ends the hold";

    core.fieldPressed(1);
    core.fieldLetGo();  // the window lost its pointers
    runFor(1s);
    // Only the press's own Z. letGo stops steering before any repeat.
    EXPECT_EQ(zs(), 48);
    EXPECT_FALSE(core.fieldHeld());
}

TEST_F(FieldHoldTest, AHoldAcrossGameOverSteersNoMoreUntilTheFieldIsPressedAgain)
{
    core.startClicked();
    core.fieldPressed(1);
    runFor(1s);
    const int zsBefore = zs();
    int zsWhileOpen = -1;
    screen.onMessage([&] {
        // The message's loop serves the window: the held field's alarm rings, another finger lands.
        for (int ring = 0; ring < 40; ++ring) {
            now += kRepeat;
            core.alarmRang();
        }
        // Stored as down while busy_, but not steering, so no Z.
        core.fieldPressed(2);
        zsWhileOpen = zs();
    });
    putBirdOnHead();
    runFor(kInterval);
    ASSERT_EQ(screen.messagesShown(), 1);
    EXPECT_EQ(zsWhileOpen, zsBefore) << "no Z while the message is open";

    const double heading = core.state().heading;
    runFor(2s);
    // showMessage let every pointer go, and pointer 2's press during the message did not steer.
    // With period 0, no alarm is set.
    EXPECT_EQ(zs(), zsBefore) << "still down after OK, the old hold does not steer the next game";
    EXPECT_EQ(core.state().heading, heading);
    EXPECT_FALSE(window.wait.has_value()) << "nor keeps an alarm going";

    core.fieldReleased(1);
    core.fieldReleased(2);
    core.fieldPressed(3);
    // Once the field is lifted and pressed again, press() starts steering and sends one Z through
    // keyDown. Z is not Enter, so START is not taken.
    EXPECT_EQ(zs(), zsBefore + 1) << "pressed again, it steers";
    EXPECT_EQ(core.playState(), PlayState::Stopped) << "and does not start the game";
}

TEST(FormCoreProbeTest, AProbeInFrontSeesEveryCallOfTheRulesAndTheCoreStillActsOnIt)
{
    FakeWindow window;
    ProbeInFront probe;
    FormCore core(window, probedBy(seededOptions(), &probe));
    core.load();
    // load() draws the opening screen straight to the window and not through rules_, so the probe
    // logs only Form_Load's two calls for each card.
    EXPECT_EQ(probe.calls().size(), 2U * kCardCount) << "Form_Load's cards; the opening screen is the core's own";

    probe.clearCalls();
    EXPECT_EQ(core.keyDown(kKeyEnter, 0), KeyAfter::usedUp);
    // Command1_Click goes through the probe, which logs both calls and passes them on. That is why
    // the core still runs and the window hides START.
    EXPECT_EQ(probe.calls(), (std::vector<std::string>{"setTickPeriod(1)", "setStartButtonVisible(false)"}));
    EXPECT_EQ(core.playState(), PlayState::Running);
    EXPECT_FALSE(window.screen.startButtonVisible());
    EXPECT_TRUE(window.wait.has_value());
}

TEST_F(FormCoreTest, AGameOverLeavesTheSpritesWhereTheLastTickDrewThem)
{
    core.startClicked();
    for (int tick = 0; tick < 3; ++tick) {
        ringOnTime();
    }
    const auto headDrawn = screen.sprite(Sprite::veka);
    putBirdOnHead();
    ringOnTime();
    EXPECT_EQ(screen.messagesShown(), 1);
    // The state was reset for the next game, but the view was not redrawn.
    EXPECT_EQ(core.state().headY, 1400) << "a new game is set up";
    // The head's sprite keeps the y the ending tick drew, below where it stood after three ticks.
    EXPECT_GT(screen.sprite(Sprite::veka).y, headDrawn.y) << "the head stays where the ending tick drew it";
    EXPECT_EQ(screen.scoreText(), "SCORE 0");
}

class BackToBackTest : public FormCoreTest {
protected:
    // A zero interval replaces any period the rules ask for.
    BackToBackTest() : FormCoreTest(TickPacer::Duration::zero()) {}
};

TEST_F(BackToBackTest, AChosenIntervalOfZeroRunsTicksBackToBack)
{
    core.startClicked();
    // With a zero wait, each ring is already due and sets another zero wait.
    EXPECT_EQ(*window.wait, 0ns);
    for (int tick = 0; tick < 100; ++tick) {
        core.alarmRang();
        EXPECT_EQ(*window.wait, 0ns);
    }
    EXPECT_EQ(core.ticks(), 100U);
}

}  // namespace
