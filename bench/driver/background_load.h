#pragma once

#include <sys/types.h>

#include <vector>

// A fixed load of our own for measuring on a busy machine: one busy loop per processor, each at
// the lowest priority (nice 19), as a build running beside the game would be. They run from
// construction to destruction, and end with the driver if it dies first.
class BackgroundLoad {
public:
    explicit BackgroundLoad(unsigned loops);
    ~BackgroundLoad();
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

private:
    std::vector<pid_t> loops_;
};
