#include <gtest/gtest.h>

#include "window/tick_pacer.h"

using namespace std::chrono_literals;

TEST(TickPacer, RoundsRequestsUpToWholeTimerSteps)
{
    const std::pair<int, TickPacer::Duration> cases[] = {
        {1, 15'625'000ns}, {15, 15'625'000ns}, {16, 31'250'000ns}, {31, 31'250'000ns}, {32, 46'875'000ns}, {1000, 1'000'000'000ns}};
    for (const auto& [requested, delivered] : cases) {
        EXPECT_EQ(TickPacer::intervalFor(requested), delivered) << requested << " ms";
    }
}

TEST(TickPacer, HoldsSixtyFourTicksASecondWhateverTheJitter)
{
    TickPacer pacer;
    auto now = TickPacer::Clock::time_point{};
    pacer.start(TickPacer::intervalFor(1), now);
    int ticks = 0;
    // Each tick is delivered somewhat late, as a real event loop does; the deadlines don't drift.
    while (pacer.deadline() <= TickPacer::Clock::time_point{} + 10s) {
        now = pacer.deadline() + std::chrono::microseconds((ticks * 7919) % 3000);
        pacer.advance(now);
        ++ticks;
    }
    EXPECT_EQ(ticks, 640);
}

TEST(TickPacer, DoesNotBurstAfterAStall)
{
    TickPacer pacer;
    auto now = TickPacer::Clock::time_point{};
    pacer.start(TickPacer::intervalFor(1), now);
    now = pacer.deadline() + 2s;  // a long stall, e.g. a window being dragged

    const auto wait = pacer.advance(now);

    EXPECT_EQ(wait, TickPacer::kGranularity);
    EXPECT_EQ(pacer.waitFrom(now), TickPacer::kGranularity);
}

// The alarm loop every window and bench program shares, on a clock the test moves.
TEST(TickPacer, RingTicksOnlyWhenDueAndNeverCatchesUp)
{
    TickPacer pacer;
    auto t = TickPacer::Clock::time_point{};
    const auto now = [&] { return t; };
    int ticks = 0;
    const auto tick = [&] { ++ticks; };
    pacer.start(TickPacer::intervalFor(1), t);

    t += 10ms;  // a timer that rang early: only the rest of the wait, no tick
    EXPECT_EQ(pacer.ring(now, tick), TickPacer::kGranularity - 10ms);
    EXPECT_EQ(ticks, 0);

    t = pacer.deadline() + 1ms;  // due, and a little late: the next deadline keeps the pace
    EXPECT_EQ(pacer.ring(now, tick), TickPacer::kGranularity - 1ms);
    EXPECT_EQ(ticks, 1);

    // A stall of many intervals: one tick, then a whole interval, however often the alarm rings.
    t += 200ms;
    EXPECT_EQ(pacer.ring(now, tick), TickPacer::kGranularity);
    for (int ring = 0; ring < 5; ++ring) {
        pacer.ring(now, tick);
    }
    EXPECT_EQ(ticks, 2);
}

TEST(TickPacer, RingCountsFromAPaceStartedInsideTheTick)
{
    TickPacer pacer;
    auto t = TickPacer::Clock::time_point{};
    const auto now = [&] { return t; };
    pacer.start(TickPacer::intervalFor(1), t);
    t = pacer.deadline();

    // The tick asks for a slower pace and takes 3 ms: the new interval runs from its own start.
    const auto wait = pacer.ring(now, [&] {
        pacer.start(TickPacer::intervalFor(100), t);
        t += 3ms;
    });

    EXPECT_EQ(wait, TickPacer::intervalFor(100) - 3ms);
}
