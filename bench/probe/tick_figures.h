#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The ticks of one measurement, on a monotonic clock in nanoseconds.
struct TickLog {
    std::vector<std::int64_t> times;
    std::vector<std::size_t> restarts;  // indices into times right after a game over: that gap is not paced
    std::int64_t stallEnd = 0;          // when the deliberate stall ended, 0 if there was none

    TickLog();
};

// The pacing figures of a measurement as key=value words: ticks, tick_rate, interval_median_ms,
// interval_p99_ms, interval_max_ms (nan with no interval to measure) and catch_up_ticks: the ticks
// that ran within one period after the stall ended, beyond the one that fell due during it (the
// ten intervals after the stall are kept out of the others). The same for every probe program, so
// that they compare.
std::string pacingFigures(const TickLog& log);
