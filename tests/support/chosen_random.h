#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "rules/random_source.h"

// Cards well away from the caterpillar's start column, START and the score label: a caterpillar
// crawling straight up and down from its start never collects one.
inline const std::vector<std::pair<int, int>> kFarCards{{3000, 100}, {3100, 700}, {3200, 1300}, {3300, 1900}, {3400, 2500}};

// The draw that scatters a card's corner to exactly `units` (0 .. 3999): the middle of its cell.
inline double scatterDraw(int units) { return (units + 0.5) / 4000.0; }

// Hands out the numbers a test chose first, then a fixed-seed sequence for everything else, and
// reseeds deterministically: a window test can put the first cards where it wants them and still
// play on for as long as it likes, and the same run draws the same numbers every time.
class ChosenRandom : public RandomSource {
public:
    explicit ChosenRandom(std::uint32_t seed = 1) : seed_(seed), engine_(seed) {}

    void choose(double number) { chosen_.push_back(number); }
    // The next scatter puts card i at places[i - 1].
    void chooseScatter(const std::vector<std::pair<int, int>>& places)
    {
        for (const auto& [x, y] : places) {
            choose(scatterDraw(x));
            choose(scatterDraw(y));
        }
    }

    double nextRandom() override
    {
        if (!chosen_.empty()) {
            const double number = chosen_.front();
            chosen_.pop_front();
            return number;
        }
        const double number = unit_(engine_);
        return number < 1.0 ? number : std::nextafter(1.0, 0.0);  // the distribution may round up to 1
    }
    void reseedFromClock() override { engine_.seed(++seed_); }

private:
    std::uint32_t seed_;
    std::mt19937 engine_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
    std::deque<double> chosen_;
};
