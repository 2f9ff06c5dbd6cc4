#include "rules/random_source.h"

#include <chrono>
#include <cmath>

ClockRandomSource::ClockRandomSource() { reseedFromClock(); }

double ClockRandomSource::nextRandom()
{
    const double value = unit_(engine_);
    // Some standard libraries can round up to exactly 1; the rules rely on never seeing it.
    return value < 1.0 ? value : std::nextafter(1.0, 0.0);
}

void ClockRandomSource::reseedFromClock()
{
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    engine_.seed(seed);
    unit_.reset();
}
