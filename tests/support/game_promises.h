#pragma once

#include <string>

#include "rules/game_loop.h"
#include "rules/game_state.h"
#include "window/recording_view.h"

// The promises a game keeps between any two events (a tick, a key, START, a game over), judged
// from its state, from what a screen shows and from whether the game runs. Returns the first one
// broken, or an empty string when all hold.
std::string brokenPromise(const GameState& state, const RecordingView& screen, PlayState play);

// The same for rules drawing straight onto a recording view, whose tick period says whether the
// game runs: the tick is also off or at START's period.
std::string brokenPromise(const GameState& state, const RecordingView& view);

// What a tick promises in addition: the head is back inside the field. Empty when it holds.
std::string brokenPromiseAfterTick(const GameState& state);
