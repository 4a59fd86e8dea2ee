// The benchmark thread's own CPU time and the wall clock, read directly so that a benchmark can
// report parts of an iteration, or its figures beside another benchmark's.
#pragma once
#include <chrono>
#include <ctime>

namespace bench {

inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Per-frame averages over a timed loop.
struct FrameCost {
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
};

// Started just before a benchmark's loop, stopped just after it.
class LoopTimer {
public:
    LoopTimer() : cpu(ThreadCpuSeconds()), wall(WallSeconds()) {}
    FrameCost PerFrame(long long frames) const {
        const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
        return {(ThreadCpuSeconds() - cpu) / n, (WallSeconds() - wall) / n};
    }

private:
    double cpu;
    double wall;
};

}  // namespace bench
