#pragma once

#include <string>

#include "rules/game_state.h"
#include "rules/random_source.h"
#include "rules/view.h"

// Not stored anywhere: a game is Running exactly while the window's tick is on (START hidden),
// and Stopped while the tick is off (START shown).
enum class PlayState { Stopped, Running };

inline constexpr PlayState playStateForTickPeriod(int milliseconds)
{
    return milliseconds > 0 ? PlayState::Running : PlayState::Stopped;
}

// The period START asks for; the window decides what it really delivers.
inline constexpr int kRunningTickPeriod = 1;

// "SCORE" followed by a space and the score in plain decimal digits.
std::string scoreText(Whole score);

// START was activated: the tick starts and START goes away.
void Command1_Click(View& view);

// One tick: the display catches up with the last tick, then the game advances one step.
void Timer1_Timer(GameState& state, View& view, RandomSource& random);

// The bird got the head: show the score, wait for OK, stop, and set up the next game.
void gameOver(GameState& state, View& view, RandomSource& random);
