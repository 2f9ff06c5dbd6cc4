/*
 * Form_Load starts a game by reseeding the random sequence, putting the tail at (1000, 1000) with
 * the head 400 units below it, parking the bird far off, and then calling clear to lay out new
 * cards.
 */
#include "rules/new_game.h"

void Form_Load(GameState& state, View& view, RandomSource& random)
{
    random.reseedFromClock();
    state.tailX = 1000;
    state.tailY = 1000;
    state.headX = 1000;
    state.headY = 1400;
    state.heading = 0.0;
    state.score = 0;
    state.birdX = kBirdWaitingPlace;
    state.birdY = kBirdWaitingPlace;
    state.birdVX = 0;
    state.birdVY = 0;
    clear(state, view, random);
}

void clear(GameState& state, View& view, RandomSource& random)
{
    for (int number = 1; number <= kCardCount; ++number) {
        const auto i = static_cast<std::size_t>(number - 1);
        // Each card draws x and then y, so the draw order fixes every place. A draw in [0, 1)
        // times 4000, floored, gives 0 to 3999.
        state.cardX[i] = floorToWhole(random.nextRandom() * kCardScatterRange);
        state.cardY[i] = floorToWhole(random.nextRandom() * kCardScatterRange);
        view.moveSprite(card(number), state.cardX[i], state.cardY[i]);
        view.setSpriteVisible(card(number), true);
    }
    state.nextCard = 1;
}
