#pragma once

#include <random>

// Where the rules get their chance from: card scatters and bird speeds, drawn in a fixed order.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // The next number of a uniform sequence in [0, 1).
    virtual double nextRandom() = 0;
    // Start a fresh sequence seeded from the current time.
    virtual void reseedFromClock() = 0;
};

// The production source: a Mersenne Twister seeded from the clock.
class ClockRandomSource : public RandomSource {
public:
    ClockRandomSource();
    explicit ClockRandomSource(std::uint32_t seed) : engine_(seed) {}

    double nextRandom() override;
    void reseedFromClock() override;

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
};
