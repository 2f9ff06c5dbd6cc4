#include "rules/bird.h"

void moveBird(GameState& state)
{
    state.birdX += state.birdVX;
    state.birdY += state.birdVY;
}

namespace {

// Never clamped: a bird beyond a wall keeps its place and draws again every tick until back inside.
Whole bounceSpeed(const GameState& state, RandomSource& random)
{
    return state.score + floorToWhole(random.nextRandom() * kBirdSpeedSpread);
}

}  // namespace

void bounceBird(GameState& state, RandomSource& random)
{
    if (state.birdX < 0) {
        state.birdVX = bounceSpeed(state, random);
    }
    if (state.birdX > kBirdLimit) {
        state.birdVX = -bounceSpeed(state, random);
    }
    if (state.birdY < 0) {
        state.birdVY = bounceSpeed(state, random);
    }
    if (state.birdY > kBirdLimit) {
        state.birdVY = -bounceSpeed(state, random);
    }
}

bool birdHitsHead(const GameState& state)
{
    const Whole dx = state.birdX - state.headX;
    const Whole dy = state.birdY - state.headY;
    return -kBirdReach < dx && dx < kBirdReach && -kBirdReach < dy && dy < kBirdReach;
}
