#include <gtest/gtest.h>

#include "rules/caterpillar.h"
#include "rules/game_loop.h"
#include "rules/new_game.h"
#include "support/game_promises.h"
#include "support/scripted_random.h"
#include "window/recording_view.h"

// A long game played by chance: a million ticks with random Z presses and every game-over
// answered at once. Between ticks the state must always be one the rules can produce.
TEST(LongRun, AMillionTicksKeepTheGameConsistent)
{
    GameState state;
    RecordingView view{false};
    SeededRandom random{2024};
    std::mt19937 player{99};
    std::bernoulli_distribution pressesZ{0.08};
    int gamesOver = 0;
    view.onMessage([&] { ++gamesOver; });
    Form_Load(state, view, random);
    Command1_Click(view);

    for (int tick = 0; tick < 1'000'000; ++tick) {
        if (pressesZ(player)) {
            Form_KeyDown(state, kKeyZ, 0);
        }
        if (view.tickPeriod() == 0) {
            Command1_Click(view);
        }
        Timer1_Timer(state, view, random);

        ASSERT_EQ(brokenPromise(state, view), "") << "tick " << tick;
        ASSERT_EQ(brokenPromiseAfterTick(state), "") << "tick " << tick;
        const Whole gapX = state.headX - state.tailX;
        const Whole gapY = state.headY - state.tailY;
        ASSERT_LE(gapX * gapX + gapY * gapY, 401 * 401) << "tail lost touch with the head at tick " << tick;
    }
    EXPECT_GT(gamesOver, 0);
}
