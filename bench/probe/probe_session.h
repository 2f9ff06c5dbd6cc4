#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// What a benchmark asks of a probe program (the game's window or the floor), from its command line:
//   --stopped            never press START: measure the idle window
//   --seconds S          measure for S seconds after the warm-up (default 30)
//   --warmup S           seconds before measuring (default 2)
//   --stall-ms M         block the event thread for M ms one second into the measurement
//   --exit-after-paint   quit as soon as the first frame is painted (start-up runs)
//   --ticks N            quit after N measured ticks instead of after S seconds (callgrind runs,
//                        which zero the counters when measuring starts and dump them at the end)
struct ProbeOptions {
    bool stopped = false;
    double seconds = 30.0;
    double warmup = 2.0;
    int stallMs = 0;
    bool exitAfterPaint = false;
    long ticks = 0;

    static ProbeOptions parse(int argc, char** argv);
};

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

    // Allocations the event thread made inside the window's own drawing calls, reported per tick:
    // setting the score label, and moving the sprites.
    void addLabelAllocations(std::uint64_t count) { labelAllocations_ += measuring_ ? count : 0; }
    void addMoveAllocations(std::uint64_t count) { moveAllocations_ += measuring_ ? count : 0; }

private:
    void startMeasuring();
    void finish();

    ProbeOptions options_;
    std::function<void()> pressStart_;
    std::function<bool()> running_;
    std::vector<std::int64_t> tickTimes_;  // ns on the monotonic clock, measured ticks only
    std::vector<std::size_t> restarts_;    // indices into tickTimes_ right after a game over
    std::int64_t firstPaint_ = 0;
    std::int64_t stallEnd_ = 0;
    bool measuring_ = false;
    bool finished_ = false;
    std::int64_t startWall_ = 0;
    double startCpu_ = 0.0;
    std::uint64_t startAllocations_ = 0;
    std::uint64_t labelAllocations_ = 0;
    std::uint64_t moveAllocations_ = 0;
    long gamesOver_ = 0;
};
