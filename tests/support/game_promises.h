#pragma once

#include <string>

#include "rules/game_state.h"
#include "window/recording_view.h"

// The promises a game keeps between any two events (a tick, a key, START, a game over), judged
// from its state and from what a recording view shows. Returns the first one broken, or an empty
// string when all hold.
std::string brokenPromise(const GameState& state, const RecordingView& view);

// What a tick promises in addition: the head is back inside the field. Empty when it holds.
std::string brokenPromiseAfterTick(const GameState& state);
