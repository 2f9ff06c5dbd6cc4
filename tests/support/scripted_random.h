#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "rules/random_source.h"

// Hands out exactly the numbers a test scripts, in order, and fails the test loudly on any draw
// beyond them, so every unexpected draw is noticed.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> numbers) : numbers_(numbers) {}

    void add(std::initializer_list<double> numbers) { numbers_.insert(numbers_.end(), numbers); }
    // Ten draws that scatter card i at (x[i], y[i]) exactly.
    void addScatter(const std::vector<std::pair<int, int>>& places);

    double nextRandom() override;
    void reseedFromClock() override { ++reseeds_; }

    std::size_t drawn() const { return next_; }
    std::size_t remaining() const { return numbers_.size() - next_; }
    int reseeds() const { return reseeds_; }

private:
    std::vector<double> numbers_;
    std::size_t next_ = 0;
    int reseeds_ = 0;
};

// A fixed-seed generator for long runs: reproducible, and reseeding keeps the same sequence going.
class SeededRandom : public ClockRandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : ClockRandomSource(seed) {}
    void reseedFromClock() override {}
};
