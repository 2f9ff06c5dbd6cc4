#pragma once

#include "rules/game_state.h"
#include "rules/random_source.h"

// Beyond this, right or down, the bird turns back.
inline constexpr Whole kBirdLimit = 4020;
// The bird gets the score plus 0 .. 4 as its speed on each bounce.
inline constexpr int kBirdSpeedSpread = 5;
// The bird's and the head's corners closer than this on both axes end the game.
inline constexpr Whole kBirdReach = 350;

// The bird moves by its velocity.
void moveBird(GameState& state);

// Every axis on which the bird is beyond a wall gets a fresh speed back toward the field;
// tests run left, right, top, bottom, each drawing one number when it fires.
void bounceBird(GameState& state, RandomSource& random);

// True when the bird is close enough to the head to end the game.
bool birdHitsHead(const GameState& state);
