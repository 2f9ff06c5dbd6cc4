// Measures the game's window against the floor program side by side and prints one table:
// pacing, processor time, start-up, memory, per-tick work, and the rules' own throughput.
// Usage: tolmaro_bench [--runs N] [--seconds S]   (from bench/run, which builds it first)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

struct Spread {
    double median = NAN, low = NAN, high = NAN;
};

Spread spread(std::vector<double> values)
{
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {median, values.front(), values.back()};
}

std::string show(const Spread& s, int decimals)
{
    if (std::isnan(s.median)) {
        return "n/a";
    }
    char text[96];
    if (s.low == s.high) {
        std::snprintf(text, sizeof text, "%.*f", decimals, s.median);
    } else {
        std::snprintf(text, sizeof text, "%.*f (%.*f–%.*f)", decimals, s.median, decimals, s.low, decimals, s.high);
    }
    return text;
}

struct Row {
    std::string figure;
    Spread game;
    Spread floor;
    int decimals;
    std::string goal;
    std::string verdict;  // "met", "missed" or "" when the goal is not about this row
};

std::vector<Row> rows;

void row(std::string figure, Spread game, Spread floor, int decimals, std::string goal = "", int met = -1)
{
    rows.push_back({std::move(figure), game, floor, decimals, std::move(goal), met < 0 ? "" : met ? "met" : "missed"});
}

struct Programs {
    std::string game;
    std::string floor;
};

// Runs game and floor in turn, `runs` times each, alternating which goes first.
void sideBySide(const Programs& programs, int runs, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, std::vector<ChildRun>& game, std::vector<ChildRun>& floor)
{
    for (int i = 0; i < runs; ++i) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool gameTurn = (turn + i) % 2 == 0;
            std::vector<std::string> argv{gameTurn ? programs.game : programs.floor};
            argv.insert(argv.end(), arguments.begin(), arguments.end());
            ChildRun run = runChild(argv, environment);
            if (run.exitStatus != 0) {
                std::fprintf(stderr, "  %s exited with %d\n", argv[0].c_str(), run.exitStatus);
            }
            (gameTurn ? game : floor).push_back(run);
        }
    }
}

Spread of(const std::vector<ChildRun>& runs, const std::function<double(const ChildRun&)>& figure)
{
    std::vector<double> values;
    for (const auto& r : runs) {
        if (r.exitStatus == 0) {
            values.push_back(figure(r));
        }
    }
    return spread(values);
}

Spread figure(const std::vector<ChildRun>& runs, const std::string& key)
{
    return of(runs, [&](const ChildRun& r) { return r.figures.count(key) ? r.figures.at(key) : NAN; });
}

constexpr double kTickRate = 64.0;
constexpr double kTickMs = 15.625;

void pacing(const Programs& programs, const std::string& platform, const std::vector<std::string>& environment, int runs,
            double seconds)
{
    std::fprintf(stderr, "pacing and processor time under %s: %d x %.0f s each...\n", platform.c_str(), runs, seconds);
    std::vector<ChildRun> game, floor;
    sideBySide(programs, runs, {"--seconds", std::to_string(seconds)}, environment, game, floor);
    const Spread rate = figure(game, "tick_rate");
    row("ticks per second, " + platform, rate, figure(floor, "tick_rate"), 3, "64.0 ± 0.3 %",
        std::fabs(rate.median - kTickRate) <= kTickRate * 0.003);
    row("tick interval median (ms), " + platform, figure(game, "interval_median_ms"), figure(floor, "interval_median_ms"), 3);
    const Spread p99 = figure(game, "interval_p99_ms");
    row("tick interval p99 (ms), " + platform, p99, figure(floor, "interval_p99_ms"), 3, "15.625 ± 1.5",
        std::fabs(p99.median - kTickMs) <= 1.5);
    row("tick interval max (ms), " + platform, figure(game, "interval_max_ms"), figure(floor, "interval_max_ms"), 3);
    const Spread cpu = figure(game, "cpu_per_wall");
    const Spread cpuFloor = figure(floor, "cpu_per_wall");
    row("CPU s per wall s, Running, " + platform, cpu, cpuFloor, 4, "≤ 1.2 × floor", cpu.median <= 1.2 * cpuFloor.median);
    row("peak RSS (MB), Running, " + platform, of(game, [](const ChildRun& r) { return r.peakRssMb; }),
        of(floor, [](const ChildRun& r) { return r.peakRssMb; }), 1);
    row("games over during the run, " + platform, figure(game, "games_over"), figure(floor, "games_over"), 0);

    std::fprintf(stderr, "a 200 ms stall under %s...\n", platform.c_str());
    std::vector<ChildRun> stalledGame, stalledFloor;
    sideBySide(programs, 1, {"--seconds", "4", "--stall-ms", "200"}, environment, stalledGame, stalledFloor);
    const Spread shortest = figure(stalledGame, "shortest_after_stall_ms");
    row("shortest of 10 intervals after a 200 ms stall (ms), " + platform, shortest,
        figure(stalledFloor, "shortest_after_stall_ms"), 3, "no burst (≥ 10 ms)", shortest.median >= 10.0);

    std::fprintf(stderr, "the Stopped window under %s...\n", platform.c_str());
    std::vector<ChildRun> idleGame, idleFloor;
    sideBySide(programs, runs, {"--stopped", "--seconds", "10"}, environment, idleGame, idleFloor);
    const Spread idle = figure(idleGame, "cpu_per_wall");
    row("CPU s per wall s, Stopped, " + platform, idle, figure(idleFloor, "cpu_per_wall"), 5, "≈ 0 (< 0.001)",
        idle.median < 0.001);
}

void startUp(const Programs& programs, const std::vector<std::string>& environment, int runs)
{
    std::fprintf(stderr, "start-up: %d runs each...\n", runs);
    std::vector<ChildRun> game, floor;
    sideBySide(programs, runs, {"--exit-after-paint"}, environment, game, floor);
    const auto ms = [](const ChildRun& r) { return (r.figures.at("first_paint_ns") - static_cast<double>(r.spawnedNs)) * 1e-6; };
    const auto rss = [](const ChildRun& r) { return r.peakRssMb; };
    const Spread start = of(game, ms), startFloor = of(floor, ms);
    row("process start to first frame (ms), Xvfb", start, startFloor, 1, "≤ 1.1 × floor", start.median <= 1.1 * startFloor.median);
    const Spread memory = of(game, rss), memoryFloor = of(floor, rss);
    row("peak RSS at first frame (MB), Xvfb", memory, memoryFloor, 1, "≤ 1.1 × floor", memory.median <= 1.1 * memoryFloor.median);
}

// Instructions per tick under callgrind: counters are zeroed when measuring starts and dumped
// after a fixed number of ticks, so start-up is left out and the figure repeats exactly.
double instructionsPerTick(const std::string& program, const fs::path& scratch, long ticks)
{
    const fs::path out = scratch / (fs::path(program).filename().string() + ".callgrind");
    ChildRun run = runChild({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string(), program, "--ticks",
                             std::to_string(ticks), "--warmup", "3"},
                            {"QT_QPA_PLATFORM=offscreen"});
    // The dump made at the end of the measured ticks is the file with the suffix .1.
    std::ifstream dump(out.string() + ".1");
    for (std::string line; std::getline(dump, line);) {
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) {
            return std::strtod(line.c_str() + line.find(':') + 1, nullptr) / static_cast<double>(ticks);
        }
    }
    std::fprintf(stderr, "  no callgrind figures for %s (exit %d)\n", program.c_str(), run.exitStatus);
    return NAN;
}

void perTickWork(const Programs& programs, const std::vector<std::string>& environment, int runs)
{
    std::fprintf(stderr, "per-tick work under callgrind...\n");
    const fs::path scratch = fs::temp_directory_path() / ("tolmaro-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    constexpr long kTicks = 320;
    const double game = instructionsPerTick(programs.game, scratch, kTicks);
    const double floor = instructionsPerTick(programs.floor, scratch, kTicks);
    fs::remove_all(scratch);
    row("instructions per tick (callgrind, offscreen)", {game, game, game}, {floor, floor, floor}, 0);

    std::fprintf(stderr, "allocations per tick...\n");
    std::vector<ChildRun> g, f;
    sideBySide(programs, runs, {"--seconds", "10"}, environment, g, f);
    row("heap allocations per tick, whole event loop", figure(g, "allocs_per_tick"), figure(f, "allocs_per_tick"), 1);
    const Spread label = figure(g, "label_allocs_per_tick");
    row("heap allocations per tick, setting the unchanged score label", label, {}, 2, "0", label.median == 0.0);
    row("heap allocations per tick, moving the three sprites", figure(g, "move_allocs_per_tick"), {}, 2);
}

void rulesAlone(const std::string& program)
{
    std::fprintf(stderr, "the rules alone (Google Benchmark)...\n");
    const fs::path csv = fs::temp_directory_path() / ("tolmaro-rules-" + std::to_string(getpid()) + ".csv");
    runChild({program, "--benchmark_repetitions=5", "--benchmark_min_time=1", "--benchmark_out_format=csv",
              "--benchmark_out=" + csv.string()},
             {});
    std::ifstream in(csv);
    for (std::string line; std::getline(in, line);) {
        // name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,...
        if (line.find("_median\"") == std::string::npos) {
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, ',');) {
            cells.push_back(cell);
        }
        if (cells.size() > 6) {
            const double perSecond = std::strtod(cells[6].c_str(), nullptr) / 1e6;
            row("Timer1_Timer, million ticks per second: " + cells[0].substr(1, cells[0].find("_median") - 1),
                {perSecond, perSecond, perSecond}, {}, 2);
        }
    }
    fs::remove(csv);
}

void printTable()
{
    std::printf("| figure | game | floor | game / floor | goal | |\n|---|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        std::string ratio = "";
        if (!std::isnan(r.game.median) && !std::isnan(r.floor.median) && r.floor.median != 0.0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", r.game.median / r.floor.median);
            ratio = text;
        }
        std::printf("| %s | %s | %s | %s | %s | %s |\n", r.figure.c_str(), show(r.game, r.decimals).c_str(),
                    std::isnan(r.floor.median) ? "" : show(r.floor, r.decimals).c_str(), ratio.c_str(), r.goal.c_str(),
                    r.verdict.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    double seconds = 30.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs") {
            runs = std::atoi(argv[i + 1]);
        } else if (flag == "--seconds") {
            seconds = std::atof(argv[i + 1]);
        }
    }
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const Programs programs{(here / "game_probe").string(), (here / "floor_probe").string()};

    const std::vector<std::string> offscreen{"QT_QPA_PLATFORM=offscreen"};
    // The X runs go to the display the bench was started on: bench/run gives it a virtual one.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "no DISPLAY: run the bench through bench/run or scripts/with-virtual-display\n");
        return 1;
    }
    const std::vector<std::string> xvfb{"QT_QPA_PLATFORM=xcb", std::string("DISPLAY=") + display};

    pacing(programs, "offscreen", offscreen, runs, seconds);
    pacing(programs, "Xvfb", xvfb, runs, seconds);
    startUp(programs, xvfb, 2 * runs + 1);
    perTickWork(programs, offscreen, runs);
    rulesAlone((here / "rules_tick_bench").string());
    printTable();
    return 0;
}
