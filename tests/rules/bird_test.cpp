/*
 * Tests for the bird rules: moveBird adds the velocity to the position, bounceBird turns a
 * velocity back once the bird is outside 0..4020 on that axis, and birdHitsHead reports contact
 * only when the bird is fewer than 350 units from the head on both axes. The bounce cases feed a
 * ScriptedRandom only the draws each bounce may use, so a bounce that draws more or fewer than
 * listed fails. Every expected speed fits the score plus the whole part of five times the draw,
 * with the sign pointing back inside.
 */
#include <gtest/gtest.h>

#include "rules/bird.h"
#include "support/offset_name.h"
#include "support/scripted_random.h"

TEST(Bird, MovesByItsVelocity)
{
    GameState state;
    state.birdX = 100;
    state.birdY = -200;
    state.birdVX = -7;
    state.birdVY = 12;
    moveBird(state);
    EXPECT_EQ(state.birdX, 93);
    EXPECT_EQ(state.birdY, -188);
}

// One bounce scenario: the bird's position, the draws scripted for it, and the velocity expected
// afterwards; the starting velocity is always (77, 88), so an axis that is not bounced must keep
// 77 or 88.
struct BounceCase {
    const char* name;
    Whole x, y;
    std::vector<double> draws;  // exactly what the bounce may draw
    Whole wantVX, wantVY;
};

class Bounce : public testing::TestWithParam<BounceCase> {};

TEST_P(Bounce, TurnsBackWithTheScorePlusARandomPart)
{
    const BounceCase& c = GetParam();
    GameState state;
    state.score = 10;
    state.birdX = c.x;
    state.birdY = c.y;
    state.birdVX = 77;
    state.birdVY = 88;
    ScriptedRandom random;
    for (double draw : c.draws) {
        random.add({draw});
    }

    // Score 10 and draw 0.99 on the right wall give 10 + 4 = 14, turned inward to -14.
    bounceBird(state, random);

    EXPECT_EQ(state.birdVX, c.wantVX);
    EXPECT_EQ(state.birdVY, c.wantVY);
    // Every scripted draw must have been used, so an edge case that draws when it should not, or
    // skips a draw, shows up here.
    EXPECT_EQ(random.remaining(), 0U);
    EXPECT_EQ(state.birdX, c.x) << "a bounce never moves the bird";
}

INSTANTIATE_TEST_SUITE_P(
    Walls, Bounce,
    testing::Values(BounceCase{"inside", 2000, 2000, {}, 77, 88},
                    BounceCase{"at_left_edge", 0, 2000, {}, 77, 88},
                    BounceCase{"left", -1, 2000, {0.0}, 10, 88},
                    BounceCase{"at_right_edge", 4020, 2000, {}, 77, 88},
                    BounceCase{"right", 4021, 2000, {0.99}, -14, 88},
                    BounceCase{"top", 2000, -1, {0.5}, 77, 12},
                    BounceCase{"at_bottom_edge", 2000, 4020, {}, 77, 88},
                    BounceCase{"bottom", 2000, 4021, {0.2}, 77, -11},
                    // x is tested before y: the first draw goes to x, the second to y.
                    BounceCase{"top_left", -5, -5, {0.0, 0.99}, 10, 14},
                    BounceCase{"bottom_right", 5000, 5000, {0.99, 0.0}, -14, -10}),
    [](const auto& info) { return std::string(info.param.name); });

// At score 0 the speed comes from the draw alone: 0.1 gives 0, so the bird can be left with no
// speed along x, while 0.9 gives 4 along y.
TEST(Bounce, AtScoreZeroTheBirdMayStandStill)
{
    GameState state;
    // Far outside the field on both axes, so both axes bounce and both draws are used.
    state.birdX = -50000;
    state.birdY = -50000;
    ScriptedRandom random{0.1, 0.9};
    bounceBird(state, random);
    EXPECT_EQ(state.birdVX, 0);
    EXPECT_EQ(state.birdVY, 4);
}

struct HitCase {
    Whole dx, dy;
    bool hits;
};

class BirdContact : public testing::TestWithParam<HitCase> {};

// The bound is strict on each axis: 349 counts and 350 does not, in either direction, and a single
// axis at 350 rules out contact.
TEST_P(BirdContact, OnlyTheCornersWithin350Count)
{
    const HitCase& c = GetParam();
    GameState state;
    state.headX = 2000;
    state.headY = 2000;
    state.birdX = 2000 + c.dx;
    state.birdY = 2000 + c.dy;
    EXPECT_EQ(birdHitsHead(state), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Edges, BirdContact,
                         testing::Values(HitCase{0, 0, true}, HitCase{349, -349, true}, HitCase{-349, 349, true},
                                         HitCase{350, 0, false}, HitCase{-350, 0, false}, HitCase{0, 350, false},
                                         HitCase{0, -350, false}, HitCase{349, 350, false}),
                         [](const auto& info) { return offsetName(info.param.dx, info.param.dy); });
