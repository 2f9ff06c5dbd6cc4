#pragma once

// What a benchmark asks of a probe program (the game's window, the floor or the limit), from its
// command line:
//   --stopped            never press START: measure the idle window
//   --seconds S          measure for S seconds after the warm-up (default 30)
//   --warmup S           seconds before measuring (default 2)
//   --stall-ms M         block the event thread for M ms one second into the measurement
//   --exit-after-paint   quit as soon as the first frame is painted (start-up runs)
//   --ticks N            quit after N measured ticks instead of after S seconds (callgrind runs,
//                        which zero the counters when measuring starts and dump them at the end)
//   --storm K            while measuring, post K key presses a second to the window
//   --out FILE           write the figures to FILE instead of standard output (Windows programs)
//   --mark-ticks         start each measured tick with one request a Wine server trace can find
//                        (Windows programs; bench/win32/server_requests counts between the marks)
// Anything else is left for the toolkit (-platform and the like).
struct ProbeOptions {
    bool stopped = false;
    double seconds = 30.0;
    double warmup = 2.0;
    int stallMs = 0;
    bool exitAfterPaint = false;
    long ticks = 0;
    long stormPerSecond = 0;
    const char* out = nullptr;
    bool markTicks = false;

    static ProbeOptions parse(int argc, char** argv);
};
