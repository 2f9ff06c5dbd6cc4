#pragma once

#include <map>
#include <string>
#include <vector>

// One run of a probed program: what it printed as key=value figures, its peak resident memory and
// when it was started (monotonic clock, ns), so start-up can be timed from outside.
struct ChildRun {
    std::map<std::string, double> figures;
    double peakRssMb = 0.0;
    long long spawnedNs = 0;
    int exitStatus = 0;
};

// Runs argv with extra environment variables (NAME=value) and waits for it.
ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

