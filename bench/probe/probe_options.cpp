/*
 * Reads the benchmark flags in one pass from left to right, starting from the defaults in
 * ProbeOptions. Each flag that takes a value consumes the argument after it.
 */
#include "probe_options.h"

#include <cstdio>
#include <cstdlib>
#include <string>

ProbeOptions ProbeOptions::parse(int argc, char** argv)
{
    ProbeOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Advances i past the value, so the value is not read as a flag; if the value is missing,
        // the program exits with status 2.
        const auto text = [&] {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", flag.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // strtod with no end pointer gives 0 for text that is not a number; the casts below
        // truncate, so "--stall-ms 2.9" gives 2.
        const auto value = [&] { return std::strtod(text(), nullptr); };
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
        } else if (flag == "--storm") {
            options.stormPerSecond = static_cast<long>(value());
        } else if (flag == "--out") {
            // Keeps the argv pointer itself; the text is not copied.
            options.out = text();
        } else if (flag == "--mark-ticks") {
            options.markTicks = true;
        }
    }
    return options;
}
