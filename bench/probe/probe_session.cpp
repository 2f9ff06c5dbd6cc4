#include "probe_session.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QTimer>
#include <valgrind/callgrind.h>

#include "allocation_count.h"

namespace {

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int milliseconds(double seconds) { return static_cast<int>(seconds * 1000.0); }

}  // namespace

ProbeOptions ProbeOptions::parse(int argc, char** argv)
{
    ProbeOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const auto value = [&] {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", flag.c_str());
                std::exit(2);
            }
            return std::strtod(argv[++i], nullptr);
        };
        if (flag == "--stopped") {
            options.stopped = true;
        } else if (flag == "--exit-after-paint") {
            options.exitAfterPaint = true;
        } else if (flag == "--seconds") {
            options.seconds = value();
        } else if (flag == "--warmup") {
            options.warmup = value();
        } else if (flag == "--stall-ms") {
            options.stallMs = static_cast<int>(value());
        } else if (flag == "--ticks") {
            options.ticks = static_cast<long>(value());
        }
        // Anything else is the toolkit's (-platform and the like).
    }
    return options;
}

ProbeSession::ProbeSession(ProbeOptions options, std::function<void()> pressStart, std::function<bool()> running)
    : options_(options), pressStart_(std::move(pressStart)), running_(std::move(running))
{
    tickTimes_.reserve(1 << 20);
    restarts_.reserve(1 << 12);
}

void ProbeSession::begin()
{
    if (options_.exitAfterPaint) {
        return;
    }
    if (!options_.stopped) {
        QTimer::singleShot(0, pressStart_);
    }
    QTimer::singleShot(milliseconds(options_.warmup), [this] { startMeasuring(); });
    if (options_.ticks == 0) {
        QTimer::singleShot(milliseconds(options_.warmup + options_.seconds), [this] { finish(); });
    }
}

void ProbeSession::startMeasuring()
{
    CALLGRIND_ZERO_STATS;
    measuring_ = true;
    startWall_ = nowNs();
    startCpu_ = cpuSeconds();
    startAllocations_ = allocationsOnThisThread();
    if (options_.stallMs > 0) {
        QTimer::singleShot(1000, [this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.stallMs));
            stallEnd_ = nowNs();
        });
    }
}

void ProbeSession::tick()
{
    if (!measuring_ || finished_) {
        return;
    }
    tickTimes_.push_back(nowNs());
    if (options_.ticks > 0 && static_cast<long>(tickTimes_.size()) >= options_.ticks) {
        finish();
    }
}

void ProbeSession::painted()
{
    if (firstPaint_ != 0) {
        return;
    }
    firstPaint_ = nowNs();
    if (options_.exitAfterPaint) {
        std::printf("first_paint_ns=%lld\n", static_cast<long long>(firstPaint_));
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    }
}

void ProbeSession::gameOver()
{
    ++gamesOver_;
    restarts_.push_back(tickTimes_.size());
    QTimer::singleShot(0, pressStart_);
}

void ProbeSession::finish()
{
    if (finished_) {
        return;
    }
    CALLGRIND_DUMP_STATS_AT("measured ticks");
    finished_ = true;
    const std::int64_t endWall = nowNs();
    const double wall = static_cast<double>(endWall - startWall_) * 1e-9;
    const double cpu = cpuSeconds() - startCpu_;
    const auto allocations = static_cast<double>(allocationsOnThisThread() - startAllocations_);
    const auto ticks = static_cast<double>(tickTimes_.size());

    // Intervals between ticks of one game; those right after the stall are kept apart.
    std::vector<double> intervals;
    double shortestAfterStall = 0.0;
    int afterStall = 0;
    for (std::size_t i = 1; i < tickTimes_.size(); ++i) {
        if (std::find(restarts_.begin(), restarts_.end(), i) != restarts_.end()) {
            continue;
        }
        const double ms = static_cast<double>(tickTimes_[i] - tickTimes_[i - 1]) * 1e-6;
        if (stallEnd_ != 0 && tickTimes_[i] >= stallEnd_ && afterStall < 10) {
            shortestAfterStall = afterStall++ == 0 ? ms : std::min(shortestAfterStall, ms);
            continue;
        }
        intervals.push_back(ms);
    }
    std::sort(intervals.begin(), intervals.end());
    const auto at = [&](double q) {
        return intervals.empty() ? 0.0 : intervals[std::min(intervals.size() - 1, static_cast<std::size_t>(q * static_cast<double>(intervals.size())))];
    };
    const double paced = tickTimes_.size() > 1 ? static_cast<double>(tickTimes_.back() - tickTimes_.front()) * 1e-9 : 0.0;
    std::printf("ticks=%.0f wall_s=%.3f tick_rate=%.4f interval_median_ms=%.3f interval_p99_ms=%.3f interval_max_ms=%.3f "
                "shortest_after_stall_ms=%.3f cpu_per_wall=%.5f allocs_per_tick=%.3f label_allocs_per_tick=%.3f "
                "move_allocs_per_tick=%.3f "
                "allocs_per_s=%.2f games_over=%ld first_paint_ns=%lld\n",
                ticks, wall, paced > 0 ? (ticks - 1.0 - static_cast<double>(restarts_.size())) / paced : 0.0, at(0.5),
                at(0.99), intervals.empty() ? 0.0 : intervals.back(), shortestAfterStall, cpu / wall,
                ticks > 0 ? allocations / ticks : 0.0, ticks > 0 ? static_cast<double>(labelAllocations_) / ticks : 0.0,
                ticks > 0 ? static_cast<double>(moveAllocations_) / ticks : 0.0,
                allocations / wall, gamesOver_, static_cast<long long>(firstPaint_));
    std::fflush(stdout);
    QCoreApplication::quit();
}
