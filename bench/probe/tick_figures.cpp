#include "tick_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "window/tick_pacer.h"

TickLog::TickLog()
{
    // Enough for hours at 64 ticks a second: recording a tick never allocates.
    times.reserve(1 << 20);
    restarts.reserve(1 << 12);
}

std::string pacingFigures(const TickLog& log)
{
    const auto& times = log.times;
    std::vector<double> intervals;
    // The tick that fell due during the stall runs as it ends, on time or late; a pacer that catches
    // up runs more right behind it, where a steady one waits a whole period.
    const std::int64_t period = TickPacer::intervalFor(1).count();
    int withinAPeriod = 0;
    int afterStall = 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (std::find(log.restarts.begin(), log.restarts.end(), i) != log.restarts.end()) {
            continue;
        }
        const double ms = static_cast<double>(times[i] - times[i - 1]) * 1e-6;
        const bool sinceStall = log.stallEnd != 0 && times[i] >= log.stallEnd;
        withinAPeriod += sinceStall && times[i] < log.stallEnd + period ? 1 : 0;
        if (sinceStall && afterStall < 10) {
            ++afterStall;
            continue;
        }
        intervals.push_back(ms);
    }
    std::sort(intervals.begin(), intervals.end());
    const auto at = [&](double q) {
        const auto n = intervals.size();
        return n == 0 ? NAN : intervals[std::min(n - 1, static_cast<std::size_t>(q * static_cast<double>(n)))];
    };
    const double paced = times.size() > 1 ? static_cast<double>(times.back() - times.front()) * 1e-9 : 0.0;
    const double ticks = static_cast<double>(times.size());
    const double rate = paced > 0 ? (ticks - 1.0 - static_cast<double>(log.restarts.size())) / paced : 0.0;
    char text[320];
    std::snprintf(text, sizeof text,
                  "ticks=%.0f tick_rate=%.4f interval_median_ms=%.3f interval_p99_ms=%.3f interval_max_ms=%.3f "
                  "catch_up_ticks=%d",
                  ticks, rate, at(0.5), at(0.99), intervals.empty() ? NAN : intervals.back(), std::max(0, withinAPeriod - 1));
    return text;
}
