// In-process measurement of one step of a benchmark: its wall time and the
// processor time of the process meanwhile. On a machine shared with other
// work the wall time also counts the time others had the core; the
// processor time does not, so goals of a flat cost per item are read on it.
#pragma once

#include <time.h>

#include <algorithm>

namespace vaelmor::bench {

struct StepTiming {
    double wall = 0;  // seconds
    double cpu = 0;   // seconds of the process's processor time
};

// (<chrono> cannot be compiled with the GBK execution character set.)
inline double secondsOf(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

template <class Work>
StepTiming timeStep(Work work) {
    const double wall = secondsOf(CLOCK_MONOTONIC), cpu = secondsOf(CLOCK_PROCESS_CPUTIME_ID);
    work();
    return {secondsOf(CLOCK_MONOTONIC) - wall, secondsOf(CLOCK_PROCESS_CPUTIME_ID) - cpu};
}

// The least of each time over runs: what a step costs when nothing else
// disturbs it. A best still at zero takes the next as it is.
inline void keepBest(StepTiming& best, const StepTiming& next) {
    best.wall = best.wall > 0 ? std::min(best.wall, next.wall) : next.wall;
    best.cpu = best.cpu > 0 ? std::min(best.cpu, next.cpu) : next.cpu;
}

}  // namespace vaelmor::bench
