#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "key_storm.h"
#include "probe_options.h"
#include "tick_figures.h"

// Times a probe program's ticks, frames, processor time and allocations, and prints one line of
// key=value figures when done. All on the event thread; recording a tick allocates nothing.
class ProbeSession {
public:
    // `pressStart` activates the program's START; `running` tells whether its tick is on.
    ProbeSession(ProbeOptions options, std::function<void()> pressStart, std::function<bool()> running);

    // Call once the window is shown: schedules START, the measurement and the end.
    void begin();
    // Call at the start of each tick.
    void tick();
    // Call from the top-level window's paint event.
    void painted();
    // Call when a game ended and its message was answered: the tick restarts, the gap is not paced.
    void gameOver();

    // Allocations the event thread made setting the score label, reported per tick.
    void addLabelAllocations(std::uint64_t count) { labelAllocations_ += measuring_ ? count : 0; }

private:
    void startMeasuring();
    void finish();

    ProbeOptions options_;
    std::function<void()> pressStart_;
    std::function<bool()> running_;
    TickLog ticks_;  // measured ticks only
    std::unique_ptr<KeyStorm> storm_;
    std::int64_t firstPaint_ = 0;
    bool measuring_ = false;
    bool finished_ = false;
    std::int64_t startWall_ = 0;
    double startCpu_ = 0.0;
    std::uint64_t startAllocations_ = 0;
    std::uint64_t labelAllocations_ = 0;
    long gamesOver_ = 0;
};
