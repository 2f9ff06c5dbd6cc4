#include "rules/cards.h"

#include "rules/caterpillar.h"
#include "rules/new_game.h"

namespace {

// The open squares of the head and the card overlap; touching edges do not count.
bool headTouches(Whole cardEdge, Whole headEdge)
{
    const Whole offset = cardEdge - headEdge;
    return -kCardSize < offset && offset < kSegmentSize;
}

// Where the bird enters, just outside the top-left corner, when the first set is complete.
inline constexpr Whole kBirdEntry = -500;
inline constexpr Whole kFirstSetScore = kCardCount;

}  // namespace

void pickUpCard(GameState& state, View& view, RandomSource& random)
{
    const Whole c = state.nextCard;
    const auto i = static_cast<std::size_t>(c - 1);
    if (!headTouches(state.cardX[i], state.headX) || !headTouches(state.cardY[i], state.headY)) {
        return;
    }
    view.setSpriteVisible(card(static_cast<int>(c)), false);
    state.nextCard += 1;
    state.score += 1;
    if (state.score == kFirstSetScore) {
        state.birdX = kBirdEntry;
        state.birdY = kBirdEntry;
    }
    if (state.nextCard > kCardCount) {
        view.setSpriteVisible(Sprite::tori, true);
        state.birdVX = state.score;
        state.birdVY = state.score;
        clear(state, view, random);
    }
}
