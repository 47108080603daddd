// Whole-process measurement for the benchmarks that set the suite beside a
// peer program: each command runs as a child of its own, the commands in
// turn (A B A B ...) so that a drift of the machine's speed touches all
// alike, and each run's wall time, CPU time (user + system) and peak
// resident memory come from the kernel's accounting of the finished child.
// The figures quoted are medians.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vaelmor::bench {

struct ProcessRun {
    double wall = 0;     // seconds
    double cpu = 0;      // seconds, user + system
    double peakMb = 0;   // largest resident set, MiB
    int status = -1;     // exit status, -1 when it did not exit normally
};

// (<chrono> cannot be compiled with the GBK execution character set.)
inline double monotonicSeconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// Runs argv once, its output thrown away unless keepOutput.
inline ProcessRun runOnce(const std::vector<std::string>& argv, bool keepOutput = false) {
    ProcessRun run;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::fflush(nullptr);
    double start = monotonicSeconds();
    pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        if (!keepOutput) {
            int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, 1), dup2(null, 2);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.wall = monotonicSeconds() - start;
    run.cpu = (double)usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + (double)usage.ru_stime.tv_sec +
              usage.ru_stime.tv_usec * 1e-6;
    run.peakMb = usage.ru_maxrss / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Figures {
    Figures(std::string name, std::vector<std::string> argv) : name(std::move(name)), argv(std::move(argv)) {}
    std::string name;
    std::vector<std::string> argv;
    std::vector<ProcessRun> runs;
    bool failed = false;

    static double median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    template <class F>
    double medianOf(F field) const {
        std::vector<double> v;
        for (const ProcessRun& r : runs) v.push_back(field(r));
        return median(v);
    }
    double wall() const { return medianOf([](const ProcessRun& r) { return r.wall; }); }
    double cpu() const { return medianOf([](const ProcessRun& r) { return r.cpu; }); }
    double peakMb() const { return medianOf([](const ProcessRun& r) { return r.peakMb; }); }
};

// One warm-up run each, then rounds of every command in turn, every other
// round in the other direction: each command then runs after the same
// neighbours as the others do, or after itself. What runs just before
// counts: a process that follows one of much memory can find its fresh
// pages slower to come by (a virtual machine gives freed memory back to
// its host).
inline void measureInTurn(std::vector<Figures*> commands, int rounds) {
    for (Figures* f : commands) {
        ProcessRun warm = runOnce(f->argv);
        if (warm.status != 0) {
            f->failed = true;
            std::fprintf(stderr, "%s failed (exit %d): run it by hand to see why\n", f->name.c_str(), warm.status);
        }
    }
    const size_t n = commands.size();
    for (int i = 0; i < rounds; ++i)
        for (size_t k = 0; k < n; ++k) {
            Figures* f = commands[i % 2 == 0 ? k : n - 1 - k];
            if (!f->failed) f->runs.push_back(runOnce(f->argv));
        }
}

inline void printHeader() {
    std::printf("%-34s %9s %9s %10s   (medians, whole process)\n", "", "wall s", "cpu s", "peak MiB");
}

inline void printFigures(const Figures& f) {
    if (f.failed || f.runs.empty()) {
        std::printf("%-34s %9s %9s %10s\n", f.name.c_str(), "-", "-", "-");
        return;
    }
    std::printf("%-34s %9.3f %9.3f %10.1f\n", f.name.c_str(), f.wall(), f.cpu(), f.peakMb());
}

// The folder of the running program, to find the programs built beside it.
inline std::string ownFolder() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string p(path, (size_t)n);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

inline bool isExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

}  // namespace vaelmor::bench
