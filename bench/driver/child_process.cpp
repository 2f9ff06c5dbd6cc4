/*
 * Starts a program with posix_spawnp and reads its stdout through a pipe, while stderr goes to
 * /dev/null. It then waits with wait4 to get the exit status and peak RSS, and parses
 * whitespace-separated key=value words into numeric figures. The given variables are merged over
 * the inherited environment, and a given name wins. When a figures file is named, its contents
 * replace the captured stdout and the file is removed.
 */
#include "child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace {

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The pointers point into `strings`, which must outlive the result and must not be resized; the
// trailing null ends the argv or envp array.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& extra)
{
    std::vector<std::string> result(extra);
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const auto& x : extra) {
            // Names are compared up to the first '=', so an extra "PATH=/x" drops the inherited
            // PATH entry.
            overridden = overridden || x.substr(0, x.find('=')) == name;
        }
        if (!overridden) {
            result.push_back(entry);
        }
    }
    return result;
}

int spawnWithStdout(std::vector<std::string> argv, const std::vector<std::string>& environment, int stdoutFd, bool quiet)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    }
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    auto env = environmentWith(environment);
    pid_t pid = -1;
    // The temporary vectors returned by pointers() live until the end of this full expression,
    // which covers the spawn call.
    const int failed = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers(argv).data(), pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

}  // namespace

double ChildRun::figure(const std::string& key) const
{
    const auto found = figures.find(key);
    return exitStatus == 0 && found != figures.end() ? found->second : NAN;
}

ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  const std::string& figuresFile)
{
    int out[2];
    if (pipe(out) != 0) {
        std::exit(1);
    }
    ChildRun run;
    run.spawnedNs = nowNs();
    run.spawnedWallNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const int pid = spawnWithStdout(argv, environment, out[1], true);
    // The parent's write end must be closed here, or read never sees end-of-file after the child
    // exits.
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) {
        run.exitStatus = -1;
        return run;
    }
    // A death by signal is mapped the way shells do it: being killed by SIGKILL (9) gives 137.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // On Linux ru_maxrss is in kilobytes, so 204800 becomes 200.0 MB.
    run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!figuresFile.empty()) {
        std::ifstream written(figuresFile);
        text.assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
        std::remove(figuresFile.c_str());
    }
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const auto eq = word.find('=');
        if (eq != std::string::npos) {
            // A later duplicate of a key overwrites the earlier one, and a value that does not
            // parse becomes 0.
            run.figures[word.substr(0, eq)] = std::strtod(word.c_str() + eq + 1, nullptr);
        }
    }
    return run;
}
