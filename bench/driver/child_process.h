#pragma once

#include <map>
#include <string>
#include <vector>

// One run of a probed program: what it printed as key=value figures, its peak resident memory and
// when it was started (ns, on the monotonic clock and on the wall clock), so start-up can be timed
// from outside.
struct ChildRun {
    std::map<std::string, double> figures;
    double peakRssMb = 0.0;
    long long spawnedNs = 0;
    long long spawnedWallNs = 0;
    int exitStatus = 0;

    // The named figure, NaN if the run failed or did not give it.
    double figure(const std::string& key) const;
};

// Runs argv with extra environment variables (NAME=value) and waits for it. Its figures are read
// from what it prints, or from `figuresFile` when given (programs that cannot print to us).
ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  const std::string& figuresFile = "");

