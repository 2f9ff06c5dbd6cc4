#pragma once

#include "rules/game_state.h"
#include "rules/key_codes.h"

// Segment size and the head's distance from the tail when steered.
inline constexpr Whole kSegmentSize = 400;
// A Z press swings the head this far counter-clockwise around the tail, in radians.
inline constexpr double kSteerStep = 0.05;
// Each tick every coordinate moves by 1/25 of the head-tail gap.
inline constexpr Whole kCrawlDivisor = 25;
// The head may reach this far right or down before it counts as outside the field.
inline constexpr Whole kHeadLimit = kFieldSize - kSegmentSize;

// Any key down, in any state of play: Z swings the head around the tail; other keys do nothing.
void Form_KeyDown(GameState& state, KeyCode keyCode, Shift shift);

// One tick of crawling: head first, then the tail toward it.
void crawl(GameState& state);

// A head beyond a wall puts the caterpillar back just inside it, straight, pointing away.
void reenterWalls(GameState& state);
