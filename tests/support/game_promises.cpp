/*
 * Checks a game state and a recording view against the rules the game keeps between events, and
 * names the first rule broken. The two-argument form first checks the tick period and then works
 * out whether the game runs from it. The three-argument form then checks START, the card count,
 * the cards, the caterpillar and the bird in turn. brokenPromiseAfterTick adds the rule that the
 * head is back inside the field, which holds only right after a tick.
 */
#include "support/game_promises.h"

#include <cmath>
#include <cstdlib>

#include "rules/bird.h"
#include "rules/caterpillar.h"
#include "rules/game_loop.h"
#include "rules/new_game.h"

namespace {

// Scattered corners run from 0 to kCardScatterRange - 1, e.g. 3999.
constexpr Whole kLastCardCorner = kCardScatterRange - 1;

bool inside(Whole value, Whole low, Whole high) { return value >= low && value <= high; }

}  // namespace

std::string brokenPromise(const GameState& s, const RecordingView& view)
{
    // Any period other than off (0) or kRunningTickPeriod is reported before the play state is
    // worked out from it.
    if (view.tickPeriod() != 0 && view.tickPeriod() != kRunningTickPeriod) {
        return "the tick is off or at START's period";
    }
    return brokenPromise(s, view, playStateForTickPeriod(view.tickPeriod()));
}

std::string brokenPromise(const GameState& s, const RecordingView& view, PlayState play)
{
    // START must be shown exactly when the game is stopped.
    if (view.startButtonVisible() == (play == PlayState::Running)) {
        return "START shows exactly while Stopped";
    }
    if (!inside(s.nextCard, 1, kCardCount)) {
        return "the next card is one of 1 to 5";
    }
    // The score runs on across card sets while nextCard cycles, e.g. score 12 needs nextCard 3.
    if (s.score < 0 || s.nextCard != s.score % kCardCount + 1) {
        return "the score counts the cards taken in order";
    }
    for (int number = 1; number <= kCardCount; ++number) {
        const auto i = static_cast<std::size_t>(number - 1);
        const auto& shown = view.sprite(card(number));
        if (!inside(s.cardX[i], 0, kLastCardCorner) || !inside(s.cardY[i], 0, kLastCardCorner)) {
            return "cards lie on the scatter range";
        }
        if (shown.x != s.cardX[i] || shown.y != s.cardY[i]) {
            return "cards are drawn where they lie";
        }
        // Cards before nextCard have been taken and must be hidden, and the rest must be shown.
        if (shown.visible != (number >= s.nextCard)) {
            return "exactly the cards not yet taken show";
        }
    }
    if (!inside(s.tailX, 0, kHeadLimit) || !inside(s.tailY, 0, kHeadLimit)) {
        return "the tail stays in the field";
    }
    // The limit is checked on each axis separately, not on the distance.
    if (std::llabs(s.headX - s.tailX) > kSegmentSize || std::llabs(s.headY - s.tailY) > kSegmentSize) {
        return "the head stays within a segment of the tail";
    }
    if (!std::isfinite(s.heading)) {
        return "the heading is a number";
    }
    // With score 0 this allows speeds up to 4 on each axis.
    const Whole fastest = s.score + kBirdSpeedSpread - 1;
    if (std::llabs(s.birdVX) > fastest || std::llabs(s.birdVY) > fastest) {
        return "the bird is no faster than score + 4";
    }
    // The bird may overshoot kBirdLimit by at most one step at its top speed.
    if (s.birdX < kBirdWaitingPlace || s.birdY < kBirdWaitingPlace || s.birdX > kBirdLimit + fastest || s.birdY > kBirdLimit + fastest) {
        return "the bird stays between its waiting place and just beyond the far walls";
    }
    return {};
}

std::string brokenPromiseAfterTick(const GameState& s)
{
    if (!inside(s.headX, 0, kHeadLimit) || !inside(s.headY, 0, kHeadLimit)) {
        return "after a tick the head is inside the field";
    }
    return {};
}
