/*
 * Carries out TickRecorder's run. painted sets one-shot thread timers for START, the end of the
 * warm-up and, for a timed run, the finish. startMeasuring records the starting wall and CPU
 * clocks and starts any storm or stall. tick adds one time per tick, and finish writes every
 * figure once and quits. The timers fire on the thread that set them, where ring finds each action
 * by its id and runs it once.
 */
#include "tick_recorder.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

// bench/win32/server_requests looks for this name.
constexpr wchar_t kTickMark[] = L"tolmaro tick mark";

// The steady clock's zero is arbitrary, so these values are only compared with one another.
std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Joins the two 32-bit halves into one count of 100 ns units.
std::int64_t fromFileTime(FILETIME t) { return static_cast<std::int64_t>((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime); }

// The wall clock in ns since 1970, which the driver on the Linux side reads too: the monotonic
// clocks of a Windows program and a Linux one start from different points.
std::int64_t wallClockNs()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    constexpr std::int64_t k1601To1970 = 116444736000000000;  // in 100 ns steps
    // Removing the epoch shift and multiplying by 100 turns the count into nanoseconds since 1970.
    return (fromFileTime(now) - k1601To1970) * 100;
}

double cpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    // Kernel plus user time of the whole process, in 100 ns units, so 1e-7 gives seconds.
    return static_cast<double>(fromFileTime(kernel) + fromFileTime(user)) * 1e-7;
}

// Thread timers have no window; their callbacks find their action by the timer's id.
std::map<UINT_PTR, std::function<void()>>& pending()
{
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK ring(HWND, UINT, UINT_PTR id, DWORD)
{
    // The timer is killed first so that it fires only once. The action is moved out and erased
    // before it runs, so an action that calls after again can add to the map safely.
    KillTimer(nullptr, id);
    auto found = pending().find(id);
    if (found != pending().end()) {
        std::function<void()> action = std::move(found->second);
        pending().erase(found);
        action();
    }
}

}  // namespace

TickRecorder::TickRecorder(ProbeOptions options, std::function<void()> pressStart, std::function<void()> quit)
    : options_(options), pressStart_(std::move(pressStart)), quit_(std::move(quit))
{
}

void TickRecorder::after(double seconds, std::function<void()> action)
{
    // A null window and id 0 let the system choose the id that keys the action; a delay of 0 gives
    // the shortest timer the system allows.
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000.0), ring);
    pending()[id] = std::move(action);
}

void TickRecorder::painted(HWND keysTo)
{
    // Only the first paint counts; later calls do nothing.
    if (firstPaintWallNs_ != 0) {
        return;
    }
    keysTo_ = keysTo;
    firstPaintWallNs_ = wallClockNs();
    // A start-up run writes only the first paint time and quits without setting timers.
    if (options_.exitAfterPaint) {
        const std::string figures = "first_paint_wall_ns=" + std::to_string(firstPaintWallNs_);
        write(figures.c_str());
        quit_();
        return;
    }
    if (!options_.stopped) {
        after(0, pressStart_);
    }
    after(options_.warmup, [this] { startMeasuring(); });
    // With a tick count, tick ends the run instead. Without one, it ends warmup plus seconds after
    // the paint: 2 and 10 give 12 s.
    if (options_.ticks == 0) {
        after(options_.warmup + options_.seconds, [this] { finish(); });
    }
}

void TickRecorder::startMeasuring()
{
    measuring_ = true;
    startWall_ = nowNs();
    startCpu_ = cpuSeconds();
    // A storm needs a window; painted called without one gets none.
    if (options_.stormPerSecond > 0 && keysTo_ != nullptr) {
        storm_ = std::make_unique<KeyStorm>(keysTo_, options_.stormPerSecond, options_.seconds);
    }
    if (options_.stallMs > 0) {
        // One second into measuring, this blocks the message loop for stallMs; stallEnd records
        // when it let go.
        after(1.0, [this] {
            Sleep(static_cast<DWORD>(options_.stallMs));
            ticks_.stallEnd = nowNs();
        });
    }
}

void TickRecorder::tick()
{
    // Ticks during the warm-up or after the finish are not kept.
    if (!measuring_ || finished_) {
        return;
    }
    ticks_.times.push_back(nowNs());
    if (options_.markTicks) {
        GlobalFindAtomW(kTickMark);  // a request of its own, named, in the Wine server's trace
    }
    // With ticks set to 1000, the 1000th recorded tick finishes the run.
    if (options_.ticks > 0 && static_cast<long>(ticks_.times.size()) >= options_.ticks) {
        finish();
    }
}

void TickRecorder::gameOver()
{
    ++gamesOver_;
    // Records how many ticks came before this game ended, marking where the next game's ticks
    // begin.
    ticks_.restarts.push_back(ticks_.times.size());
    after(0, pressStart_);
}

void TickRecorder::finish()
{
    // Both the end timer and the tick count can lead here, and the figures are written only once.
    if (finished_) {
        return;
    }
    finished_ = true;
    // Read before reset, because reset destroys the storm and joins its thread.
    const long keys = storm_ ? storm_->sent() : 0L;
    storm_.reset();
    const double wall = static_cast<double>(nowNs() - startWall_) * 1e-9;
    // Dividing CPU seconds by wall seconds gives the CPU used per second of the run.
    const double cpu = cpuSeconds() - startCpu_;
    char extra[192];
    std::snprintf(extra, sizeof extra, " wall_s=%.3f cpu_per_wall=%.5f games_over=%ld first_paint_wall_ns=%lld keys=%ld",
                  wall, cpu / wall, gamesOver_, static_cast<long long>(firstPaintWallNs_), keys);
    write((pacingFigures(ticks_) + extra).c_str());
    quit_();
}

void TickRecorder::write(const char* figures) const
{
    // The file is reopened with "w" on each call, which replaces what it held; if it cannot be
    // opened, the figures are dropped without a message.
    std::FILE* out = options_.out != nullptr ? std::fopen(options_.out, "w") : stdout;
    if (out == nullptr) {
        return;
    }
    std::fprintf(out, "%s\n", figures);
    if (out != stdout) {
        std::fclose(out);
    }
}
