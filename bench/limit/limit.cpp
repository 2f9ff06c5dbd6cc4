// The machine's own limit for the game's pacing: no toolkit and no window, only the game's
// TickPacer rung as the game rings it, sleeping to each deadline with clock_nanosleep on the same
// monotonic clock. Whatever the game and the floor lose against this, the machine did not cost.
// Takes the probe programs' options (--seconds, --warmup, --stall-ms, --stopped) and prints the
// same figures.
#include <time.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "probe/probe_options.h"
#include "probe/tick_figures.h"
#include "window/tick_pacer.h"

namespace {

using namespace std::chrono;

std::int64_t nanosecondsOf(TickPacer::Clock::time_point t)
{
    return duration_cast<nanoseconds>(t.time_since_epoch()).count();
}

// steady_clock is CLOCK_MONOTONIC, so its time points are the clock's own readings.
void sleepUntil(TickPacer::Clock::time_point deadline)
{
    const std::int64_t ns = nanosecondsOf(deadline);
    const timespec at{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

TickPacer::Clock::time_point after(TickPacer::Clock::time_point t, double seconds)
{
    return t + duration_cast<TickPacer::Duration>(duration<double>(seconds));
}

}  // namespace

int main(int argc, char** argv)
{
    const ProbeOptions options = ProbeOptions::parse(argc, argv);
    const auto launched = TickPacer::Clock::now();
    const auto measureFrom = after(launched, options.warmup);
    const auto measureUntil = after(measureFrom, options.seconds);
    const auto stallAt = after(measureFrom, 1.0);

    TickLog log;
    double startCpu = 0.0;
    if (options.stopped) {
        sleepUntil(measureFrom);
        startCpu = cpuSeconds();
        sleepUntil(measureUntil);
    } else {
        TickPacer pacer;
        pacer.start(TickPacer::intervalFor(1), launched);
        bool measuring = false;
        bool stalled = options.stallMs == 0;
        for (bool done = false; !done;) {
            sleepUntil(pacer.deadline());
            if (!stalled && TickPacer::Clock::now() >= stallAt) {
                // Held up between two ticks, as a window's event thread is by a long handler.
                stalled = true;
                sleepUntil(TickPacer::Clock::now() + milliseconds(options.stallMs));
                log.stallEnd = nanosecondsOf(TickPacer::Clock::now());
            }
            pacer.ring([&] {
                const auto now = TickPacer::Clock::now();
                done = now >= measureUntil;
                if (!measuring && now >= measureFrom) {
                    measuring = true;
                    startCpu = cpuSeconds();
                }
                if (measuring && !done) {
                    log.times.push_back(nanosecondsOf(now));
                }
            });
        }
    }
    const double wall = duration<double>(TickPacer::Clock::now() - measureFrom).count();
    std::printf("%s wall_s=%.3f cpu_per_wall=%.5f\n", pacingFigures(log).c_str(), wall, (cpuSeconds() - startCpu) / wall);
    return 0;
}
