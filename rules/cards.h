#pragma once

#include "rules/game_state.h"
#include "rules/random_source.h"
#include "rules/view.h"

inline constexpr Whole kCardSize = 500;

// Collect the next card if the head touches it; a completed set scatters a new one and
// speeds up (or first brings in) the bird.
void pickUpCard(GameState& state, View& view, RandomSource& random);
