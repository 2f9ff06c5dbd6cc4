/*
 * Checks the clock-seeded random source: the range of its draws and that reseeding changes the
 * sequence.
 */
#include <gtest/gtest.h>

#include "rules/random_source.h"

TEST(ClockRandomSource, StaysInTheHalfOpenUnitRange)
{
    ClockRandomSource random{12345};
    double lowest = 1.0;
    double highest = 0.0;
    // 100000 uniform draws almost surely come within 0.001 of both ends.
    for (int draw = 0; draw < 100000; ++draw) {
        const double value = random.nextRandom();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Uniform enough that card scatters reach every part of the field.
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
}

TEST(ClockRandomSource, ReseedingStartsAFreshSequence)
{
    // Two sources with the same seed give the same first draw, so any later difference comes from
    // the reseed.
    ClockRandomSource first{1};
    ClockRandomSource second{1};
    EXPECT_EQ(first.nextRandom(), second.nextRandom());

    first.reseedFromClock();
    bool differs = false;
    for (int draw = 0; draw < 10 && !differs; ++draw) {
        differs = first.nextRandom() != second.nextRandom();
    }
    EXPECT_TRUE(differs);
}
