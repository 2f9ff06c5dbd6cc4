#include "rules/caterpillar.h"

#include <cmath>

void Form_KeyDown(GameState& state, KeyCode keyCode, Shift /*shift: Z steers with any modifier*/)
{
    if (keyCode != kKeyZ) {
        return;
    }
    state.heading += kSteerStep;
    state.headX = state.tailX + floorToWhole(std::sin(state.heading) * kSegmentSize);
    state.headY = state.tailY + floorToWhole(std::cos(state.heading) * kSegmentSize);
}

namespace {

// How far a segment moves this tick along one axis, given the head-tail gap on that axis.
Whole crawlStep(Whole gap) { return floorToWhole(static_cast<double>(gap) / kCrawlDivisor); }

}  // namespace

void crawl(GameState& state)
{
    // Each step sees the one before it: the tail follows the head's new place. Because of the
    // floor, a caterpillar going left or up settles at a gap of 384 rather than 400.
    state.headX += crawlStep(state.headX - state.tailX);
    state.headY += crawlStep(state.headY - state.tailY);
    state.tailX += crawlStep(state.headX - state.tailX);
    state.tailY += crawlStep(state.headY - state.tailY);
}

void reenterWalls(GameState& state)
{
    // Headings are the game's own rough values for right, left, down and up; they only matter
    // from the next Z press on.
    if (state.headX < 0) {
        state.headX = kSegmentSize;
        state.tailX = 0;
        state.tailY = state.headY;
        state.heading = 1.6;
    }
    if (state.headX > kHeadLimit) {
        state.headX = kHeadLimit - kSegmentSize;
        state.tailX = kHeadLimit;
        state.tailY = state.headY;
        state.heading = 4.7;
    }
    if (state.headY < 0) {
        state.headY = kSegmentSize;
        state.tailY = 0;
        state.tailX = state.headX;
        state.heading = 0.0;
    }
    if (state.headY > kHeadLimit) {
        state.headY = kHeadLimit - kSegmentSize;
        state.tailY = kHeadLimit;
        state.tailX = state.headX;
        state.heading = 3.1;
    }
}
