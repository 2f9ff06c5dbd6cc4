// Five seconds of 10,000 key-down events a second while a game runs at its own pace: Z with any
// modifier, other keys, and Enter while START is hidden. Every key reaches the key preview once,
// only Z may change anything, exactly as the rules turn the head, and the ticks keep coming.
// How much pace the storm costs is the bench's business; here it is only printed.
#include <algorithm>
#include <array>
#include <chrono>
#include <random>

#include <QElapsedTimer>
#include <QEventLoop>
#include <gtest/gtest.h>

#include "load_form.h"
#include "rules/caterpillar.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Five seconds of storm take far less than this even on a machine that stalls now and then.
constexpr auto kGiveUpAfter = 120s;
// A tenth of the ticks the game's pace gives the storm: a count any machine reaches, stall or not.
constexpr std::size_t kTicksToSee = 32;

// Sees every key before Form1's key preview does, and steers a shadow caterpillar with it.
class ShadowSteering : public QObject {
public:
    explicit ShadowSteering(GameState& shadow) : shadow_(shadow) {}
    long keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            ++keys;
            Form_KeyDown(shadow_, static_cast<QKeyEvent*>(event)->key() == Qt::Key_Z ? kKeyZ : 0, 0);
        }
        return false;
    }

private:
    GameState& shadow_;
};

bool sameCaterpillar(const GameState& a, const GameState& b)
{
    return a.headX == b.headX && a.headY == b.headY && a.tailX == b.tailX && a.tailY == b.tailY && a.heading == b.heading;
}

TEST(InputStorm, TenThousandKeysASecondChangeOnlyWhatZDoesAndTicksKeepComing)
{
    LoadForm form;
    form.show();
    GameState shadow = form.state();
    ShadowSteering steering(shadow);
    form.windowHandle()->installEventFilter(&steering);  // installed last, so it runs first

    std::vector<Clock::time_point> tickTimes;
    long mismatches = 0;
    long startShown = 0;
    bool storming = false;
    bool watching = false;  // from the first key of the storm until the last has come through
    form.atTickStart = [&] {
        if (form.gamesOver() > 0) {
            return;  // a new game: nothing left to compare against
        }
        if (!sameCaterpillar(form.state(), shadow)) {
            ++mismatches;
            shadow = form.state();
        }
        // This tick will crawl the real caterpillar the same way before any other event.
        crawl(shadow);
        reenterWalls(shadow);
        if (watching) {
            tickTimes.push_back(Clock::now());
            startShown += form.start()->isHidden() ? 0 : 1;
        }
    };
    form.start()->click();

    constexpr std::array<int, 9> kOthers{Qt::Key_A, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_F1,
                                          Qt::Key_Left, Qt::Key_5, Qt::Key_Return, Qt::Key_Enter};
    constexpr std::array<Qt::KeyboardModifiers, 4> kModifiers{Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                              Qt::AltModifier};
    std::mt19937 chance(7);
    QEventLoop loop;
    QTimer::singleShot(500, [&] { storming = watching = true; });
    QTimer storm;
    storm.setTimerType(Qt::PreciseTimer);
    QElapsedTimer elapsed;
    long sent = 0;
    constexpr long kPerSecond = 10'000;
    constexpr long kSeconds = 5;
    QObject::connect(&storm, &QTimer::timeout, [&] {
        if (!storming) {
            return;
        }
        if (!elapsed.isValid()) {
            elapsed.start();
        }
        const long due = std::min(static_cast<long>(elapsed.elapsed()) * kPerSecond / 1000, kPerSecond * kSeconds);
        for (; sent < due; ++sent) {
            const bool z = chance() % 3 == 0;
            form.postKey(z ? Qt::Key_Z : kOthers[chance() % kOthers.size()], kModifiers[chance() % kModifiers.size()]);
        }
        if (sent == kPerSecond * kSeconds) {
            storm.stop();
            storming = false;
        }
    });
    // Done when the last key has come through the key preview and the game has ticked on through
    // the storm, however long a busy machine takes: ticks are counted, never timed.
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (sent == kPerSecond * kSeconds && steering.keys >= sent && tickTimes.size() >= kTicksToSee) {
            watching = false;
            loop.quit();
        }
    });
    QTimer::singleShot(kGiveUpAfter, &loop, &QEventLoop::quit);
    storm.start(1);
    done.start(10);
    loop.exec();

    EXPECT_EQ(sent, kPerSecond * kSeconds) << "the storm did not finish in time";
    EXPECT_EQ(steering.keys, sent) << "every key reaches the key preview exactly once";
    EXPECT_EQ(mismatches, 0) << "the caterpillar moved other than Z and the crawl say";
    EXPECT_EQ(startShown, 0) << "START came back without a game over";
    EXPECT_EQ(form.ticksWhileMessageOpen, 0);
    EXPECT_GE(tickTimes.size(), kTicksToSee) << "the ticks stopped coming during the storm";
    ASSERT_GE(tickTimes.size(), 2U);
    const double seconds = std::chrono::duration<double>(tickTimes.back() - tickTimes.front()).count();
    const double rate = static_cast<double>(tickTimes.size() - 1) / seconds;
    double longest = 0.0;
    for (std::size_t i = 1; i < tickTimes.size(); ++i) {
        longest = std::max(longest, std::chrono::duration<double, std::milli>(tickTimes[i] - tickTimes[i - 1]).count());
    }
    std::printf("for a reader: %ld keys, %zu ticks at %.2f per second, longest interval %.1f ms, %ld games over\n",
                steering.keys, tickTimes.size(), rate, longest, form.gamesOver());
}

}  // namespace
