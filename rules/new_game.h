#pragma once

#include "rules/game_state.h"
#include "rules/random_source.h"
#include "rules/view.h"

// The bird waits here, on both axes, far outside the field, until the first set of cards is complete.
inline constexpr Whole kBirdWaitingPlace = -50000;

// Cards are scattered so that their top-left corner lies in 0 .. 3999 on each axis.
inline constexpr Whole kCardScatterRange = 4000;

// Start a new game: fresh random sequence, caterpillar and bird at their start, new cards.
// Leaves the caterpillar and bird sprites, the label, START and the tick alone.
void Form_Load(GameState& state, View& view, RandomSource& random);

// Scatter and show the five cards (ten draws: x1, y1 .. x5, y5) and make card 1 the next one.
void clear(GameState& state, View& view, RandomSource& random);
