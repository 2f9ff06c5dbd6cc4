/*
 * Checks the caterpillar's movement rules: steering with Z, the per-tick crawl and re-entry at the
 * walls. Steering places the head at floor(400·sin heading), floor(400·cos heading) from the tail,
 * which stays put, so a press turns the head around the tail. The crawl moves both ends and slowly
 * narrows some gaps. The wall cases show each wall moving the head inside and rebuilding the tail
 * and heading.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "rules/caterpillar.h"

namespace {

// The head starts 400 units straight below the tail, with heading 0.
GameState startPosition()
{
    GameState state;
    state.tailX = 1000;
    state.tailY = 1000;
    state.headX = 1000;
    state.headY = 1400;
    return state;
}

}  // namespace

TEST(Steering, EachZPressSwingsTheHeadAroundTheTail)
{
    GameState state = startPosition();
    // Each press adds kSteerStep, so five presses reach 0.25. For the first, 400·sin 0.05 = 19.99
    // floors to 19 and 400·cos 0.05 = 399.5 floors to 399.
    const std::pair<Whole, Whole> offsets[] = {{19, 399}, {39, 398}, {59, 395}, {79, 392}, {98, 387}};
    for (const auto& [dx, dy] : offsets) {
        Form_KeyDown(state, kKeyZ, 0);
        EXPECT_EQ(state.headX - state.tailX, dx);
        EXPECT_EQ(state.headY - state.tailY, dy);
    }
    EXPECT_DOUBLE_EQ(state.heading, 0.25);
    EXPECT_EQ(std::make_pair(state.tailX, state.tailY), std::make_pair(Whole{1000}, Whole{1000}));
}

TEST(Steering, FloorsNegativeOffsetsDownward)
{
    // Past a quarter turn the sine or cosine is negative: truncation would land one unit short.
    GameState state = startPosition();
    // At 3.0 rad, 400·cos 3.0 = -395.99: the floor gives -396, where truncation would give -395.
    state.heading = 3.0 - kSteerStep;  // the next press steers to 3.0 rad: sin 0.141, cos -0.990
    Form_KeyDown(state, kKeyZ, 0);
    EXPECT_EQ(state.headX - state.tailX, 56);
    EXPECT_EQ(state.headY - state.tailY, -396);
}

TEST(Steering, OnlyZSteersWhateverTheModifiers)
{
    const GameState before = startPosition();
    // None of these key codes may change the heading or move the head.
    for (KeyCode other : {0, 13, 32, 37, 89, 91, 122, 255}) {
        GameState state = before;
        Form_KeyDown(state, other, 0);
        EXPECT_EQ(state.heading, 0.0) << "key " << other;
        EXPECT_EQ(state.headX, before.headX) << "key " << other;
        EXPECT_EQ(state.headY, before.headY) << "key " << other;
    }
    // The modifier argument is ignored for Z: every combination swings the head by the usual first
    // step of 19.
    for (Shift modifiers : {1, 2, 4, 7}) {
        GameState state = before;
        Form_KeyDown(state, kKeyZ, modifiers);
        EXPECT_EQ(state.headX - state.tailX, 19) << "modifiers " << modifiers;
    }
}

TEST(Steering, HeadingIsNeverReducedAfterAFullTurn)
{
    GameState state = startPosition();
    // 126 presses of 0.05 reach 6.3 rad, just past a full turn. The heading keeps growing, yet cos
    // 6.3 ≈ 0.9998 puts the head about 400 below the tail again.
    for (int press = 0; press < 126; ++press) {
        Form_KeyDown(state, kKeyZ, 0);
    }
    EXPECT_GT(state.heading, 6.28);
    EXPECT_NEAR(static_cast<double>(state.headY - state.tailY), 400.0, 1.0);
}

TEST(Crawl, MovesDownSixteenAndKeepsTheGap)
{
    GameState state = startPosition();
    // At heading 0 one crawl moves head and tail down 16 together, so the 400 gap is kept.
    crawl(state);
    EXPECT_EQ(std::make_pair(state.headX, state.headY), std::make_pair(Whole{1000}, Whole{1416}));
    EXPECT_EQ(std::make_pair(state.tailX, state.tailY), std::make_pair(Whole{1000}, Whole{1016}));
}

struct CrawlCase {
    const char* direction;
    Whole gapX, gapY;          // head minus tail at the start
    Whole settledX, settledY;  // the gap after 20 ticks
};

class CrawlGap : public testing::TestWithParam<CrawlCase> {};

// Gaps pointing right or down keep their 400. Gaps pointing left or up shrink to 384 in magnitude
// within the 20 ticks.
TEST_P(CrawlGap, SettlesAsTheFloorDictates)
{
    const CrawlCase& c = GetParam();
    GameState state;
    state.tailX = 2000;
    state.tailY = 2000;
    state.headX = 2000 + c.gapX;
    state.headY = 2000 + c.gapY;
    for (int tick = 0; tick < 20; ++tick) {
        crawl(state);
    }
    EXPECT_EQ(state.headX - state.tailX, c.settledX);
    EXPECT_EQ(state.headY - state.tailY, c.settledY);
}

INSTANTIATE_TEST_SUITE_P(Directions, CrawlGap,
                         testing::Values(CrawlCase{"right", 400, 0, 400, 0}, CrawlCase{"down", 0, 400, 0, 400},
                                         CrawlCase{"left", -400, 0, -384, 0}, CrawlCase{"up", 0, -400, 0, -384}),
                         [](const auto& info) { return std::string(info.param.direction); });

TEST(Crawl, UpwardGapShrinksOneUnitPerTick)
{
    GameState state;
    state.tailX = 2000;
    state.tailY = 3000;
    state.headX = 2000;
    state.headY = 2600;
    // Starting from -400, the gap grows by one each tick: 16 ticks take it to -384, and one more
    // tick leaves it there.
    for (Whole expected = -399; expected <= -384; ++expected) {
        crawl(state);
        EXPECT_EQ(state.headY - state.tailY, expected);
    }
    crawl(state);
    EXPECT_EQ(state.headY - state.tailY, -384);
}

struct WallCase {
    const char* name;
    Whole headX, headY;
    Whole wantHeadX, wantHeadY, wantTailX, wantTailY;
    double wantHeading;
};

class Walls : public testing::TestWithParam<WallCase> {};

// The tail and heading start at odd values, so a case that changes nothing shows them untouched.
TEST_P(Walls, PutTheCaterpillarBackStraightAndPointingAway)
{
    const WallCase& c = GetParam();
    GameState state;
    state.headX = c.headX;
    state.headY = c.headY;
    state.tailX = 2222;  // tail and heading are only changed by a re-entry
    state.tailY = 2333;
    state.heading = 9.0;
    reenterWalls(state);
    EXPECT_EQ(state.headX, c.wantHeadX);
    EXPECT_EQ(state.headY, c.wantHeadY);
    EXPECT_EQ(state.tailX, c.wantTailX);
    EXPECT_EQ(state.tailY, c.wantTailY);
    EXPECT_EQ(state.heading, c.wantHeading);
}

// The head may sit on 0 or 4100 itself. One unit beyond, it is put 400 inside, with the tail on
// the wall and a heading that points back into the field.
INSTANTIATE_TEST_SUITE_P(
    Bounds, Walls,
    testing::Values(WallCase{"left_edge_stays", 0, 2000, 0, 2000, 2222, 2333, 9.0},
                    WallCase{"left_beyond", -1, 2000, 400, 2000, 0, 2000, 1.6},
                    WallCase{"right_edge_stays", 4100, 2000, 4100, 2000, 2222, 2333, 9.0},
                    WallCase{"right_beyond", 4101, 2000, 3700, 2000, 4100, 2000, 4.7},
                    WallCase{"top_edge_stays", 2000, 0, 2000, 0, 2222, 2333, 9.0},
                    WallCase{"top_beyond", 2000, -1, 2000, 400, 2000, 0, 0.0},
                    WallCase{"bottom_edge_stays", 2000, 4100, 2000, 4100, 2222, 2333, 9.0},
                    WallCase{"bottom_beyond", 2000, 4101, 2000, 3700, 2000, 4100, 3.1},
                    // Through a corner both tests fire: the later one wins the tail and heading.
                    WallCase{"top_left_corner", -5, -7, 400, 400, 400, 0, 0.0},
                    WallCase{"bottom_right_corner", 4105, 4107, 3700, 3700, 3700, 4100, 3.1}),
    [](const auto& info) { return std::string(info.param.name); });

// The left re-entry stores heading 1.6, so one press steers to 1.65. 400·sin 1.65 = 398.7 floors
// to 398, and 400·cos 1.65 = -31.7 floors to -32.
TEST(Walls, ZAfterALeftWallReentrySteersFromTheStoredHeading)
{
    GameState state;
    state.headX = -3;
    state.headY = 2000;
    reenterWalls(state);
    Form_KeyDown(state, kKeyZ, 0);
    EXPECT_EQ(state.headX - state.tailX, static_cast<Whole>(std::floor(400 * std::sin(1.65))));
    EXPECT_EQ(state.headX - state.tailX, 398);
    EXPECT_EQ(state.headY - state.tailY, -32);
}

// The bottom re-entry leaves a gap of -400 with the tail at y 4100. Sixteen crawls shrink the gap
// to -384 and carry the head above 3700.
TEST(Walls, BottomReentryCrawlsUpAndSettles)
{
    GameState state;
    state.headX = 2000;
    state.headY = 4101;
    reenterWalls(state);
    for (int tick = 0; tick < 16; ++tick) {
        crawl(state);
    }
    EXPECT_EQ(state.headY - state.tailY, -384);
    EXPECT_LT(state.headY, 3700);
}
