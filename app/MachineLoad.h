#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumo::player {

// CPU time of the whole machine and of this process, in clock ticks, as /proc counts them.
struct CpuTimes {
    int64_t busy = 0;   // all CPUs: user, nice, system, irq, softirq and steal
    int64_t total = 0;  // busy with idle and iowait
    int64_t own = 0;    // this process's user and system time, all its threads
    int cores = 0;      // the cpuN lines
};

// The times in the texts of /proc/stat and /proc/self/stat; none when either is not what Linux
// writes there.
std::optional<CpuTimes> ParseCpuTimes(std::string_view procStat, std::string_view procSelfStat);
// The times now; none when /proc cannot be read or parsed.
std::optional<CpuTimes> ReadCpuTimes();
// What the other processes used between two readings, in cores on average; none when no time
// passed or a counter went backwards.
std::optional<double> OthersCores(const CpuTimes& from, const CpuTimes& to);

// A CPU renderer such as llvmpipe shares the machine with everything else: its scores are this
// machine's only when nothing else takes CPU. Others may use up to half a core, or a tenth of the
// cores on a large machine, before the run counts as disturbed.
double BusyThresholdCores(int cores);

// What the results say of the machine's load: the other processes' use in cores in a short
// sample before the run and on average over the run so far.
struct MachineLoad {
    std::optional<double> before;
    std::optional<double> during;
    int cores = 0;
    // Whether others used more than the threshold during the run (before it, when nothing was
    // sampled during it); none when nothing could be measured.
    std::optional<bool> busy;
};

MachineLoad JudgeMachineLoad(std::optional<double> before, std::optional<double> during, int cores);
// "busy machine: other processes used 3.2 of 15 cores during the run; llvmpipe's scores are then
// not this machine's"; empty unless the machine was busy. `gpuName` as the device names itself.
std::string BusyMachineLine(const MachineLoad& load, std::string_view gpuName);

// Reads /proc once before the run and at quiet moments during it (scene changes, stored scores),
// never inside a measured span.
class MachineLoadMonitor {
public:
    // Samples for `seconds` before the first test: what else the machine is doing. Sleeps.
    void MeasureBefore(double seconds);
    // Returns what the others used since the sample before.
    std::optional<double> Sample();
    MachineLoad Load() const;

private:
    std::optional<CpuTimes> start;
    std::optional<CpuTimes> latest;  // the last sample after the start
    std::optional<double> before;
};

}  // namespace lumo::player
