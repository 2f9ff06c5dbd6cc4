#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "key_storm.h"

#include "probe/probe_options.h"
#include "probe/tick_figures.h"

// The Windows probe programs' eyes: keeps the time of every tick in memory and writes the figures
// once, when the measurement ends (to --out, or standard output), so that measuring costs the
// program a clock reading per tick and nothing else. Drives the run with one-shot thread timers
// on the program's own message loop: START, the warm-up, the stall and the end; a key storm, when
// asked for, comes from a thread of its own.
class TickRecorder {
public:
    // `pressStart` turns the tick on the way a player would; `quit` ends the message loop.
    TickRecorder(ProbeOptions options, std::function<void()> pressStart, std::function<void()> quit);

    // The first frame is on screen: starts the run (or ends it, for a start-up run). A key storm
    // goes to `keysTo` (or the control in it with the focus).
    void painted(HWND keysTo = nullptr);
    // Call at the start of each tick.
    void tick();
    // A game ended and its message was answered: the gap is not paced, START is pressed again.
    void gameOver();

private:
    static void after(double seconds, std::function<void()> action);
    void startMeasuring();
    void finish();
    void write(const char* figures) const;

    ProbeOptions options_;
    std::function<void()> pressStart_;
    std::function<void()> quit_;
    TickLog ticks_;
    std::int64_t firstPaintWallNs_ = 0;
    std::int64_t startWall_ = 0;
    double startCpu_ = 0.0;
    bool measuring_ = false;
    bool finished_ = false;
    long gamesOver_ = 0;
    HWND keysTo_ = nullptr;
    std::unique_ptr<KeyStorm> storm_;
};
