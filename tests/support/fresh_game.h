#pragma once

#include <utility>
#include <vector>

#include "rules/game_state.h"
#include "rules/new_game.h"
#include "support/chosen_random.h"
#include "support/scripted_random.h"
#include "window/recording_view.h"

// A game set up by Form_Load with the cards at known places; the view's log starts empty.
struct FreshGame {
    GameState state;
    RecordingView view;
    ScriptedRandom random;

    explicit FreshGame(const std::vector<std::pair<int, int>>& cards = kFarCards)
    {
        random.addScatter(cards);
        Form_Load(state, view, random);
        view.clearCalls();
    }
};
