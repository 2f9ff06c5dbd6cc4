// The rules alone: how many ticks per second Timer1_Timer runs when drawing costs nothing.
#include <random>

#include <benchmark/benchmark.h>

#include "rules/caterpillar.h"
#include "rules/game_loop.h"
#include "rules/new_game.h"

namespace {

// A view that draws nothing and keeps nothing.
class SilentView : public View {
public:
    void moveSprite(Sprite, std::int64_t, std::int64_t) override {}
    void setSpriteVisible(Sprite, bool) override {}
    void setScoreText(std::string_view) override {}
    void setStartButtonVisible(bool) override {}
    void setTickPeriod(int milliseconds) override { running = milliseconds > 0; }
    void showMessage(std::string_view, std::string_view) override {}

    bool running = false;
};

// A fixed seed, so every run plays the same games.
class FixedRandom : public ClockRandomSource {
public:
    FixedRandom() : ClockRandomSource(2024) {}
    void reseedFromClock() override {}
};

// `steerEvery`: one Z press each that many ticks (0: never), so the caterpillar roams the field,
// collects cards and meets the bird instead of crawling one line.
void ticks(benchmark::State& run, int steerEvery)
{
    GameState state;
    SilentView view;
    FixedRandom random;
    Form_Load(state, view, random);
    Command1_Click(view);
    long tick = 0;
    long gamesOver = 0;
    for (auto _ : run) {
        if (steerEvery > 0 && ++tick % steerEvery == 0) {
            Form_KeyDown(state, kKeyZ, 0);
        }
        Timer1_Timer(state, view, random);
        if (!view.running) {
            ++gamesOver;
            Command1_Click(view);
        }
        benchmark::DoNotOptimize(state);
    }
    run.SetItemsProcessed(run.iterations());
    run.counters["games_over"] = static_cast<double>(gamesOver);
}

void straight(benchmark::State& run) { ticks(run, 0); }
void steered(benchmark::State& run) { ticks(run, 7); }

}  // namespace

BENCHMARK(straight)->Name("Timer1_Timer/straight");
BENCHMARK(steered)->Name("Timer1_Timer/steered");

BENCHMARK_MAIN();
