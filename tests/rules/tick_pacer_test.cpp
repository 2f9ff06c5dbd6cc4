/*
 * Checks the tick pacer, which rounds requested periods up to whole 1/64 s steps and keeps
 * deadlines on a fixed grid.
 */
#include <gtest/gtest.h>

#include "window/tick_pacer.h"

using namespace std::chrono_literals;

TEST(TickPacer, RoundsRequestsUpToWholeTimerSteps)
{
    // One step is 15.625 ms, so 1 to 15 ms gives one step and 16 gives two. 1000 ms is exactly 64
    // steps.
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
    // A two-second stall covers about 128 missed deadlines.
    now = pacer.deadline() + 2s;  // a long stall, e.g. a window being dragged

    const auto wait = pacer.advance(now);

    // After the stall the pacer waits one step from now rather than firing the missed ticks back
    // to back.
    EXPECT_EQ(wait, TickPacer::kGranularity);
    EXPECT_EQ(pacer.waitFrom(now), TickPacer::kGranularity);
}
