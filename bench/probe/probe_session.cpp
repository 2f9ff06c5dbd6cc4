/*
 * Drives a measurement on the event thread with single-shot timers. begin() schedules START, the
 * start of measuring once the warm-up ends, and the end. startMeasuring() takes the wall, CPU and
 * allocation baselines and may start a key storm and a stall. tick() appends timestamps while
 * measuring_ is set and finished_ is not. finish() prints one line of figures and quits the
 * application.
 */
#include "probe_session.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <QCoreApplication>
#include <QTimer>
#include <valgrind/callgrind.h>

#include "allocation_count.h"

namespace {

std::int64_t nowNs()
{
    // The same steady clock serves the tick times and stallEnd, so pacingFigures can compare them.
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

// Truncates, so 2.0005 s gives 2000 ms.
int milliseconds(double seconds) { return static_cast<int>(seconds * 1000.0); }

}  // namespace

ProbeSession::ProbeSession(ProbeOptions options, std::function<void()> pressStart, std::function<bool()> running)
    : options_(options), pressStart_(std::move(pressStart)), running_(std::move(running))
{
}

void ProbeSession::begin()
{
    if (options_.exitAfterPaint) {
        // Nothing is scheduled; painted() quits after the first frame.
        return;
    }
    if (!options_.stopped) {
        // A zero delay fires once the event loop runs, after the window has been shown.
        QTimer::singleShot(0, pressStart_);
    }
    QTimer::singleShot(milliseconds(options_.warmup), [this] { startMeasuring(); });
    // With --ticks set, finish is reached only from tick() once the count is met.
    if (options_.ticks == 0) {
        QTimer::singleShot(milliseconds(options_.warmup + options_.seconds), [this] { finish(); });
    }
}

void ProbeSession::startMeasuring()
{
    // Valgrind client requests, which do nothing when the program runs outside callgrind.
    CALLGRIND_ZERO_STATS;
    measuring_ = true;
    startWall_ = nowNs();
    startCpu_ = cpuSeconds();
    startAllocations_ = allocationsOnThisThread();
    if (options_.stormPerSecond > 0) {
        storm_ = std::make_unique<KeyStorm>(options_.stormPerSecond);
        storm_->start();
    }
    if (options_.stallMs > 0) {
        // Runs on the event thread, so the sleep blocks every tick and paint for stallMs; stallEnd
        // then marks where catch-up is looked for.
        QTimer::singleShot(1000, [this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.stallMs));
            ticks_.stallEnd = nowNs();
        });
    }
}

void ProbeSession::tick()
{
    // Ticks during the warm-up, or after finish(), are not recorded.
    if (!measuring_ || finished_) {
        return;
    }
    ticks_.times.push_back(nowNs());
    // With --ticks 1000, the 1000th measured tick ends the run.
    if (options_.ticks > 0 && static_cast<long>(ticks_.times.size()) >= options_.ticks) {
        finish();
    }
}

void ProbeSession::painted()
{
    // A firstPaint_ of 0 means nothing has been painted yet, so only the first frame is timed.
    if (firstPaint_ != 0) {
        return;
    }
    firstPaint_ = nowNs();
    if (options_.exitAfterPaint) {
        std::printf("first_paint_ns=%lld\n", static_cast<long long>(firstPaint_));
        std::fflush(stdout);
        // The quit is deferred, so the current paint event completes first.
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    }
}

void ProbeSession::gameOver()
{
    ++gamesOver_;
    // Records the index the next tick will take, so pacingFigures skips the gap across the game
    // over.
    ticks_.restarts.push_back(ticks_.times.size());
    QTimer::singleShot(0, pressStart_);
}

void ProbeSession::finish()
{
    // Guards against a second run, so the figures are printed at most once.
    if (finished_) {
        return;
    }
    CALLGRIND_DUMP_STATS_AT("measured ticks");
    finished_ = true;
    const std::int64_t endWall = nowNs();
    const double wall = static_cast<double>(endWall - startWall_) * 1e-9;
    const double cpu = cpuSeconds() - startCpu_;
    const auto allocations = static_cast<double>(allocationsOnThisThread() - startAllocations_);
    const auto ticks = static_cast<double>(ticks_.times.size());
    // Yields 0 instead of dividing by zero when no tick was measured.
    const auto perTick = [&](double count) { return ticks > 0 ? count / ticks : 0.0; };
    std::printf("%s wall_s=%.3f cpu_per_wall=%.5f allocs_per_tick=%.3f label_allocs_per_tick=%.3f "
                "allocs_per_s=%.2f games_over=%ld first_paint_ns=%lld keys=%ld\n",
                pacingFigures(ticks_).c_str(), wall, cpu / wall, perTick(allocations),
                perTick(static_cast<double>(labelAllocations_)), allocations / wall, gamesOver_, static_cast<long long>(firstPaint_),
                storm_ ? storm_->sent() : 0L);
    std::fflush(stdout);
    QCoreApplication::quit();
}
