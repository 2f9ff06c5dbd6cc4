// Measures the game against its floor (the same work done the plainest way with the same toolkit)
// and the machine's limit (the game's pacing with nothing else), and prints one table: pacing,
// processor time, start-up, memory, a key storm, per-tick work, the Windows window's requests to
// the Wine server and the web page with its Lighthouse scores, with a line of verdicts. The three run interleaved, run after run, so that a noisy minute on the machine
// hits all of them alike; the goals are judged against the floor or the limit measured in the same
// run.
// Usage: tolmaro_bench [--runs N] [--seconds S] [--windows DIR] [--web DIR] [--busy]
// (from bench/run, which builds everything and installs the page's npm packages first). DIR holds
// the Windows programs, which then run under Wine, or the built web pages, which then run in
// headless Chromium. --busy measures all of it beside a load of our own: a nice'd busy loop per
// processor.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "background_load.h"
#include "child_process.h"
#include "table.h"

namespace {

namespace fs = std::filesystem;

std::vector<Row> rows;

// One program to measure, and how to start it.
struct Program {
    std::vector<std::string> command;  // empty: there is none on this platform
    std::vector<std::string> environment;
    bool underWine = false;  // a Windows program: it writes its figures to a file we name
};

// The game, its floor and the machine's limit on one platform.
struct Contenders {
    std::string platform;
    Program game;
    Program floor;
    Program limit;
    bool wholeProcess = true;  // processor time, memory and the Stopped window are its own (not a browser's)
    // The most processor time the game may take for the floor's while Running: the Windows game,
    // whose every call may be a round trip to the window system, is held closer to its floor's.
    Bound processorTime{Bound::atMost, 1.2};
};

// The goals, each typed once: what judges the figures also prints itself in the table.
constexpr Bound kPace{Bound::atLeast, 0.99};             // ticks per second
constexpr Bound kSteadiness{Bound::atMost, 1.0, 1.5};    // the p99 tick interval
constexpr Bound kNoDearerThan{Bound::atMost, 1.1};       // start-up, memory and work per tick
constexpr Bound kNoMoreThan{Bound::atMost};              // catch-up ticks, Wine server requests
constexpr Fixed kIdle{Bound::atMost, 0.001};             // CPU s per wall s while Stopped
constexpr Fixed kPageWeightKb{Bound::atMost, 100};       // everything the page transfers, gzipped
constexpr Fixed kFullMarks{Bound::atLeast, 100};         // each Lighthouse score
constexpr Fixed kNone{Bound::atMost, 0};                 // allocations for an unchanged score

// The 1-minute load average over the runs, as the machine reported it after each.
std::vector<double> loadAverages;

void noteLoadAverage()
{
    std::ifstream in("/proc/loadavg");
    double load = NAN;
    if (in >> load) {
        loadAverages.push_back(load);
    }
}

struct Results {
    std::vector<ChildRun> game;
    std::vector<ChildRun> floor;
    std::vector<ChildRun> limit;
};

ChildRun runProgram(const Program& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = program.command;
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string figuresFile;
    if (program.underWine) {
        figuresFile = (fs::temp_directory_path() / ("tolmaro-bench-" + std::to_string(getpid()) + ".figures")).string();
        argv.insert(argv.end(), {"--out", "Z:" + figuresFile});  // Wine's drive Z: is the root
    }
    ChildRun run = runChild(argv, program.environment, figuresFile);
    noteLoadAverage();
    if (run.exitStatus != 0) {
        std::fprintf(stderr, "  %s exited with %d\n", argv[0].c_str(), run.exitStatus);
    }
    return run;
}

// Runs each program in turn, `runs` times each; each round starts one further along, so no
// program always follows the same one.
std::vector<std::vector<ChildRun>> interleaved(const std::vector<const Program*>& programs, int runs,
                                               const std::vector<std::string>& arguments)
{
    std::vector<std::vector<ChildRun>> results(programs.size());
    for (int round = 0; round < runs; ++round) {
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t which = (static_cast<std::size_t>(round) + turn) % programs.size();
            if (!programs[which]->command.empty()) {
                results[which].push_back(runProgram(*programs[which], arguments));
            }
        }
    }
    return results;
}

Results interleaved(const Contenders& c, int runs, const std::vector<std::string>& arguments, bool withLimit = true)
{
    const Program none;
    auto r = interleaved({&c.game, &c.floor, withLimit ? &c.limit : &none}, runs, arguments);
    return {std::move(r[0]), std::move(r[1]), std::move(r[2])};
}

Spread of(const std::vector<ChildRun>& runs, const std::function<double(const ChildRun&)>& figure)
{
    std::vector<double> values;
    for (const auto& r : runs) {
        if (r.exitStatus == 0) {
            values.push_back(figure(r));
        }
    }
    return Spread::of(values);
}

Spread figure(const std::vector<ChildRun>& runs, const std::string& key)
{
    return of(runs, [&](const ChildRun& r) { return r.figure(key); });
}

Row sideBySide(std::string name, const Results& r, const std::string& key, int decimals)
{
    return {std::move(name), figure(r.game, key), figure(r.floor, key), figure(r.limit, key), decimals, {}};
}

// Ticks per second and intervals against the limit in the same runs.
void pacingRows(const std::string& where, const Results& r)
{
    Row rate = sideBySide("ticks per second, " + where, r, "tick_rate", 3);
    rate.goal = againstFloorAndLimit(kPace, rate);
    rows.push_back(rate);
    rows.push_back(sideBySide("tick interval median (ms), " + where, r, "interval_median_ms", 3));
    Row p99 = sideBySide("tick interval p99 (ms), " + where, r, "interval_p99_ms", 3);
    p99.goal = againstFloorAndLimit(kSteadiness, p99);
    rows.push_back(p99);
    rows.push_back(sideBySide("tick interval max (ms), " + where, r, "interval_max_ms", 3));
}

void pacing(const Contenders& c, int runs, double seconds, Results* keep = nullptr)
{
    std::fprintf(stderr, "pacing, %s: %d x %.0f s each, interleaved...\n", c.platform.c_str(), runs, seconds);
    Results r = interleaved(c, runs, {"--seconds", std::to_string(seconds)});
    pacingRows(c.platform, r);
    if (c.wholeProcess) {
        Row cpu = sideBySide("CPU s per wall s, Running, " + c.platform, r, "cpu_per_wall", 4);
        cpu.goal = gameAgainstFloor(c.processorTime, cpu);
        rows.push_back(cpu);
        const auto rss = [](const ChildRun& run) { return run.peakRssMb; };
        rows.push_back({"peak RSS (MB), Running, " + c.platform, of(r.game, rss), of(r.floor, rss), Spread::none(), 1, {}});
    }
    rows.push_back({"games over during the run, " + c.platform, figure(r.game, "games_over"), Spread::none(),
                    Spread::none(), 0, {}});

    // A tick that fell due during the stall runs as it ends; any more within the next period are a
    // burst of catching up, which a steady pacer never makes.
    std::fprintf(stderr, "a 200 ms stall, %s...\n", c.platform.c_str());
    const Results stalled = interleaved(c, 1, {"--seconds", "4", "--stall-ms", "200"});
    Row catchUp = sideBySide("catch-up ticks within one period after a 200 ms stall, " + c.platform, stalled, "catch_up_ticks", 0);
    catchUp.goal = {GoalKind::relative, "no burst: " + kNoMoreThan.says("game", "limit"),
                    verdict(kNoMoreThan.holds(catchUp.game.median, catchUp.limit.median))};
    rows.push_back(catchUp);

    if (c.wholeProcess) {
        std::fprintf(stderr, "the Stopped window, %s...\n", c.platform.c_str());
        const Results idle = interleaved(c, runs, {"--stopped", "--seconds", "5"}, false);
        Row stopped = sideBySide("CPU s per wall s, Stopped, " + c.platform, idle, "cpu_per_wall", 5);
        stopped.goal = gameWithin(kIdle, stopped);
        rows.push_back(stopped);
    }
    if (keep != nullptr) {
        *keep = std::move(r);
    }
}

// Process start to first frame: the probes give the frame's time on the monotonic clock (Linux)
// or on the wall clock (Wine, whose monotonic clock starts elsewhere).
void startUp(const Contenders& c, int runs, bool wallClock)
{
    std::fprintf(stderr, "start-up, %s: %d runs each...\n", c.platform.c_str(), runs);
    const Results r = interleaved(c, runs, {"--exit-after-paint"}, false);
    const auto ms = [wallClock](const ChildRun& run) {
        return wallClock ? (run.figure("first_paint_wall_ns") - static_cast<double>(run.spawnedWallNs)) * 1e-6
                         : (run.figure("first_paint_ns") - static_cast<double>(run.spawnedNs)) * 1e-6;
    };
    const auto rss = [](const ChildRun& run) { return run.peakRssMb; };
    Row start{"process start to first frame (ms), " + c.platform, of(r.game, ms), of(r.floor, ms), Spread::none(), 1, {}};
    start.goal = gameAgainstFloor(kNoDearerThan, start);
    rows.push_back(start);
    Row memory{"peak RSS at first frame (MB), " + c.platform, of(r.game, rss), of(r.floor, rss), Spread::none(), 1, {}};
    memory.goal = gameAgainstFloor(kNoDearerThan, memory);
    rows.push_back(memory);
}

// The same 10,000 key presses a second for 5 s in the game and in the floor; the limit, which
// takes no keys, runs in between as the machine's measure for those minutes.
void storm(const Contenders& c, int runs)
{
    constexpr int kKeysPerSecond = 10'000;
    constexpr int kSeconds = 5;
    std::fprintf(stderr, "a storm of %d keys a second, %s: %d x %d s each...\n", kKeysPerSecond, c.platform.c_str(), runs,
                 kSeconds);
    const Results r = interleaved(c, runs, {"--seconds", std::to_string(kSeconds), "--storm", std::to_string(kKeysPerSecond)});
    const std::string where = "key storm, " + c.platform;
    Row rate = sideBySide("ticks per second, " + where, r, "tick_rate", 3);
    rate.goal = gameAgainstFloor(kPace, rate);
    rows.push_back(rate);
    Row p99 = sideBySide("tick interval p99 (ms), " + where, r, "interval_p99_ms", 3);
    p99.goal = gameAgainstFloor(kSteadiness, p99);
    rows.push_back(p99);
    rows.push_back(sideBySide("tick interval max (ms), " + where, r, "interval_max_ms", 3));
    // Over the storm's own seconds: a window it starved of timer messages ends its run late.
    const auto perSecond = [](const ChildRun& run) { return run.figure("keys") / kSeconds; };
    rows.push_back({"key presses queued per second, " + where, of(r.game, perSecond), of(r.floor, perSecond),
                    Spread::none(), 0, {}});
}

// The Windows window thread's requests to the Wine server per tick, the game against its floor,
// counted by a script of the bench's own under a Wine server that traces them. It ends the Wine
// server the other runs used for its own, so it comes last of the Windows part.
void serverRequests(const std::string& programs)
{
    constexpr int kTicks = 1000;
    std::fprintf(stderr, "Wine server requests per tick: %d ticks each...\n", kTicks);
    const std::string script = (fs::path(TOLMARO_SOURCE_DIR) / "bench/win32/server_requests").string();
    const ChildRun run = runProgram({{script, std::to_string(kTicks), fs::absolute(programs).string()}, {}}, {});
    Row requests{"Wine server requests per tick, window thread (" + std::to_string(kTicks) + " ticks)",
                 Spread::exactly(run.figure("game_requests_per_tick")), Spread::exactly(run.figure("floor_requests_per_tick")),
                 Spread::none(), 2, {}};
    requests.goal = gameAgainstFloor(kNoMoreThan, requests);
    rows.push_back(requests);
}

// The web page: what it transfers, what the server sends for a first visit, navigation to its
// first frame (beside a bare page's, also as on a slow phone), and its pacing beside a bare page's
// and the native limit's.
void webPage(const Contenders& web, const std::vector<std::string>& weigh, const std::vector<std::string>& serve,
             int runs, double seconds)
{
    const ChildRun weight = runChild(weigh, {});
    for (const auto& [key, kb] : weight.figures) {
        if (key.rfind("gz_kb:", 0) == 0) {
            const std::string file = key.substr(6);
            char raw[32];
            std::snprintf(raw, sizeof raw, "%.1f", weight.figure("raw_kb:" + file));
            rows.push_back({file + ", gzipped (KB; raw " + raw + ")", Spread::exactly(kb), Spread::none(), Spread::none(), 1, {}});
        }
    }
    Row total{"everything the page transfers, gzipped (KB)", Spread::exactly(weight.figure("gz_kb_total")), Spread::none(),
              Spread::none(), 1, {}};
    total.goal = gameWithin(kPageWeightKb, total);
    rows.push_back(total);

    // The page's own requests and its service worker's, until the page is kept for offline play.
    const ChildRun served = runChild(serve, {});
    Row sent{"a first visit, kept for offline play: bodies the server sends (KB)", Spread::exactly(served.figure("served_kb")),
             Spread::none(), Spread::none(), 1, {}};
    sent.goal = {GoalKind::absolute, "each file once", verdict(served.figure("files_sent") == weight.figure("files"))};
    rows.push_back(sent);

    const int loads = 2 * runs + 1;
    for (const auto& [where, options] : {std::pair{web.platform, std::vector<std::string>{"--exit-after-paint"}},
                                         {"slow phone (CPU × 4, slow 4G, 390 × 844 @3)",
                                          std::vector<std::string>{"--exit-after-paint", "--slow-phone"}}}) {
        std::fprintf(stderr, "first frame, %s: %d loads each, interleaved...\n", where.c_str(), loads);
        const Results first = interleaved({web.platform, web.game, web.floor, {}}, loads, options, false);
        Row frame{"navigation to first frame (ms), " + where, figure(first.game, "first_frame_ms"),
                  figure(first.floor, "first_frame_ms"), Spread::none(), 1, {}};
        frame.goal = {GoalKind::relative, "game ≤ 1.1 × floor", verdict(frame.game.median <= 1.1 * frame.floor.median)};
        rows.push_back(frame);
    }
    pacing(web, runs, seconds);
}

// The page's Lighthouse scores (its default mobile settings, a fresh headless Chromium each run)
// and what its first load transfers as served.
void lighthouse(const Program& audit, int runs)
{
    std::fprintf(stderr, "Lighthouse, headless Chromium: %d runs...\n", runs);
    std::vector<ChildRun> r;
    for (int run = 0; run < runs; ++run) {
        r.push_back(runProgram(audit, {"--runs", "1"}));
    }
    rows.push_back({"everything the first load transfers, as served (KB), Lighthouse", figure(r, "transferred_kb"),
                    Spread::none(), Spread::none(), 1, {}});
    for (const auto& [name, key] : {std::pair{"performance", "performance"}, {"accessibility", "accessibility"},
                                    {"best practices", "best_practices"}, {"SEO", "seo"}}) {
        Row score{std::string("Lighthouse ") + name + " score (mobile, 0–100), headless Chromium", figure(r, key),
                  Spread::none(), Spread::none(), 0, {}};
        score.goal = gameWithin(kFullMarks, score);
        rows.push_back(score);
    }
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

// Machine-independent work per tick: instructions, and allocations counted in the offscreen
// pacing runs.
void perTickWork(const Contenders& c, const Results& offscreen)
{
    std::fprintf(stderr, "per-tick work under callgrind...\n");
    const fs::path scratch = fs::temp_directory_path() / ("tolmaro-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    constexpr long kTicks = 320;
    const double game = instructionsPerTick(c.game.command.front(), scratch, kTicks);
    const double floor = instructionsPerTick(c.floor.command.front(), scratch, kTicks);
    fs::remove_all(scratch);
    Row instructions{"instructions per tick (callgrind, offscreen)", Spread::exactly(game), Spread::exactly(floor),
                     Spread::none(), 0, {}};
    instructions.goal = gameAgainstFloor(kNoDearerThan, instructions);
    rows.push_back(instructions);

    Row allocations{"heap allocations per tick, whole event loop", figure(offscreen.game, "allocs_per_tick"),
                    figure(offscreen.floor, "allocs_per_tick"), Spread::none(), 1, {}};
    allocations.goal = gameAgainstFloor(kNoDearerThan, allocations);
    rows.push_back(allocations);
    Row label{"heap allocations per tick, setting the unchanged score label", figure(offscreen.game, "label_allocs_per_tick"),
              Spread::none(), Spread::none(), 2, {}};
    label.goal = gameWithin(kNone, label);
    rows.push_back(label);
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    double seconds = 20.0;
    std::string windows;
    std::string web;
    bool busy = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const auto value = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (flag == "--runs") {
            runs = std::atoi(value().c_str());
        } else if (flag == "--seconds") {
            seconds = std::atof(value().c_str());
        } else if (flag == "--windows") {
            windows = value();
        } else if (flag == "--web") {
            web = value();
        } else if (flag == "--busy") {
            busy = true;
        }
    }
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const auto at = [&](const char* name) { return std::vector<std::string>{(here / name).string()}; };

    // The X runs, Wine's included, go to the display the bench was started on: bench/run gives it
    // a virtual one.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "no DISPLAY: run the bench through bench/run or scripts/with-virtual-display\n");
        return 1;
    }
    const unsigned processors = std::max(1U, std::thread::hardware_concurrency());
    std::unique_ptr<BackgroundLoad> load;
    if (busy) {
        load = std::make_unique<BackgroundLoad>(processors);
    }
    const std::vector<std::string> offscreenQt{"QT_QPA_PLATFORM=offscreen"};
    const std::vector<std::string> xvfbQt{"QT_QPA_PLATFORM=xcb", std::string("DISPLAY=") + display};
    const Program limit{at("limit"), {}};
    const Contenders offscreen{"offscreen", {at("game_probe"), offscreenQt}, {at("floor_probe"), offscreenQt}, limit};
    const Contenders xvfb{"Xvfb", {at("game_probe"), xvfbQt}, {at("floor_probe"), xvfbQt}, limit};

    Results offscreenRuns;
    pacing(offscreen, runs, seconds, &offscreenRuns);
    pacing(xvfb, runs, seconds);
    startUp(xvfb, 2 * runs + 1, false);
    storm(offscreen, runs);
    storm(xvfb, runs);
    if (!windows.empty()) {
        // Wine's own settings (its prefix, its server) come from the environment bench/run prepared.
        const auto exe = [&](const char* name) {
            return Program{{"wine", (fs::path(windows) / name).string()}, {}, true};
        };
        const Contenders wine{"Wine", exe("win32_game_probe.exe"), exe("win32_floor_probe.exe"), exe("win32_limit.exe"), true,
                              {Bound::atMost, 1.05}};
        pacing(wine, runs, seconds);
        startUp(wine, 2 * runs + 1, true);
        storm(wine, runs);
        serverRequests(windows);
    }
    if (!web.empty()) {
        const std::string runner = (fs::path(TOLMARO_SOURCE_DIR) / "bench/web/chromium_run.js").string();
        const std::string page = (fs::path(web) / "page").string();
        const std::string probePage = (fs::path(web) / "tests/web/probe-page").string();
        const Contenders chromium{"headless Chromium", {{"node", runner, "game", page, probePage}, {}},
                                  {{"node", runner, "floor"}, {}}, limit, false};
        webPage(chromium, {"node", runner, "weight", page}, {"node", runner, "served", page}, runs, seconds);
        lighthouse({{"node", (fs::path(TOLMARO_SOURCE_DIR) / "bench/web/lighthouse.js").string(), page}, {}}, runs);
    }
    perTickWork(offscreen, offscreenRuns);
    load.reset();

    const Spread loads = Spread::of(loadAverages);
    const std::string beside = busy ? "beside a nice'd busy loop on each of its " + std::to_string(processors) + " processors"
                                    : "with no load of our own";
    std::printf("%s: %d run%s of %.0f s each, %s; load average %.1f–%.1f after the runs.\n\n", busy ? "Busy" : "Quiet",
                runs, runs == 1 ? "" : "s", seconds, beside.c_str(), loads.low, loads.high);
    printTable(rows);
    printSummary(rows);
    return 0;
}
