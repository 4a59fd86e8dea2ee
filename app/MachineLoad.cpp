/*
 * Works out how many cores the other processes keep busy, from the difference between two readings
 * of the CPU counters in /proc. ReadCpuTimes takes a reading, OthersCores compares two, and
 * JudgeMachineLoad turns the averages into a verdict. MachineLoadMonitor keeps the readings:
 * MeasureBefore sets the start, each Sample moves the latest one on, and Load judges the span
 * between them. A reading that fails gives an empty optional, not an error, and without readings
 * there is no verdict.
 */
#include "app/MachineLoad.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>
#include <vector>

#include "engine/core/Files.h"

namespace lumo::player {
namespace {

// /proc/stat carries a line of every interrupt's count: large on a large machine.
constexpr std::size_t MAX_PROC_BYTES = 1 << 20;

// Takes the line off the front of the text. A last line without a newline is returned whole and
// leaves the text empty, which ends the caller's loop.
std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

// The whitespace-separated counters of a line; none when one is not a number.
std::optional<std::vector<int64_t>> Counters(std::string_view text) {
    std::vector<int64_t> values;
    while (true) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) return values;
        text = text.substr(start);
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number must end at a space or at the end of the text, so "12a" is refused, as are
        // negative and overflowing values.
        if (error != std::errc() || value < 0 || (end != text.data() + text.size() && *end != ' '))
            return std::nullopt;
        values.push_back(value);
        text = text.substr(static_cast<std::size_t>(end - text.data()));
    }
}

}  // namespace

std::optional<CpuTimes> ParseCpuTimes(std::string_view procStat, std::string_view procSelfStat) {
    CpuTimes times;
    bool sawTotal = false;
    while (!procStat.empty()) {
        const std::string_view line = NextLine(procStat);
        // The space tells the line of the whole machine from the cpu0, cpu1 lines, which are only
        // counted.
        if (line.starts_with("cpu ")) {
            // user nice system idle iowait irq softirq steal; guest time is inside user and nice.
            const auto fields = Counters(line.substr(4));
            // The first four counters, up to idle, are required; later ones that are absent count
            // as 0.
            if (!fields || fields->size() < 4) return std::nullopt;
            const auto field = [&](std::size_t i) { return i < fields->size() ? (*fields)[i] : 0; };
            times.busy = field(0) + field(1) + field(2) + field(5) + field(6) + field(7);
            times.total = times.busy + field(3) + field(4);
            sawTotal = true;
        } else if (line.starts_with("cpu") && line.size() > 3 && line[3] >= '0' && line[3] <= '9') {
            ++times.cores;
        }
    }
    // pid (comm) state ppid ...: utime and stime are the 14th and 15th fields, the 12th and
    // 13th after the command, which may hold spaces and parentheses itself.
    const std::size_t commandEnd = procSelfStat.rfind(')');
    if (!sawTotal || times.cores == 0 || commandEnd == std::string_view::npos) return std::nullopt;
    std::string_view rest = procSelfStat.substr(commandEnd + 1);
    std::vector<std::string_view> fields;
    // The state, field 3 of the line, lands at index 0, so fields 14 and 15 are at 11 and 12 and
    // 13 entries are enough.
    while (fields.size() < 13) {
        const std::size_t start = rest.find_first_not_of(" \n");
        if (start == std::string_view::npos) return std::nullopt;
        rest = rest.substr(start);
        const std::size_t end = std::min(rest.find_first_of(" \n"), rest.size());
        fields.push_back(rest.substr(0, end));
        rest = rest.substr(end);
    }
    const auto utime = Counters(fields[11]);
    const auto stime = Counters(fields[12]);
    if (!utime || !stime || utime->size() != 1 || stime->size() != 1) return std::nullopt;
    times.own = utime->front() + stime->front();
    return times;
}

std::optional<CpuTimes> ReadCpuTimes() {
    try {
        const std::optional<std::string> stat = ReadRegularFile("/proc/stat", MAX_PROC_BYTES);
        const std::optional<std::string> self = ReadRegularFile("/proc/self/stat", MAX_PROC_BYTES);
        if (!stat || !self) return std::nullopt;
        return ParseCpuTimes(*stat, *self);
    } catch (const std::exception&) {
        return std::nullopt;  // no /proc as Linux has it: no verdict
    }
}

std::optional<double> OthersCores(const CpuTimes& from, const CpuTimes& to) {
    const int64_t total = to.total - from.total;
    const int64_t busy = to.busy - from.busy;
    const int64_t own = to.own - from.own;
    // No ticks between the readings would divide by zero below, and counters that went back make
    // the difference meaningless.
    if (total <= 0 || busy < 0 || own < 0 || to.cores <= 0) return std::nullopt;
    // The machine's ticks over its cores are the ticks that passed on each.
    const double elapsed = double(total) / to.cores;
    // With 8 cores, 800 ticks in total are 100 on each; 450 busy ticks less 200 of our own leave
    // 250, or 2.5 cores. The two files are read one after the other, so our own share can come out
    // slightly above the busy one, hence the floor of 0.
    return std::max(double(busy - own), 0.0) / elapsed;
}

// The two limits meet at 5 cores: 4 cores allow 0.5 and 15 allow 1.5.
double BusyThresholdCores(int cores) { return std::max(0.5, 0.1 * cores); }

MachineLoad JudgeMachineLoad(std::optional<double> before, std::optional<double> during,
                             int cores) {
    MachineLoad load{before, during, cores, std::nullopt};
    // The run itself counts for more than the short sample before it, even when that sample was
    // busy and the run was not.
    const std::optional<double> judged = during ? during : before;
    if (judged && cores > 0) load.busy = *judged > BusyThresholdCores(cores);
    return load;
}

std::string BusyMachineLine(const MachineLoad& load, std::string_view gpuName) {
    // An unknown load is treated like a quiet one here: no warning.
    if (!load.busy.value_or(false)) return {};
    const bool during = load.during.has_value();
    char cores[64];
    std::snprintf(cores, sizeof cores, "%.1f of %d cores", during ? *load.during : *load.before,
                  load.cores);
    // "llvmpipe (LLVM 15.0.6, 256 bits)" is llvmpipe.
    const std::string_view gpu = gpuName.substr(0, gpuName.find(" ("));
    return "busy machine: other processes used " + std::string(cores) +
           (during ? " during the run; " : " before the run; ") + std::string(gpu) +
           "'s scores are then not this machine's";
}

void MachineLoadMonitor::MeasureBefore(double seconds) {
    const std::optional<CpuTimes> first = ReadCpuTimes();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // The second reading is also the start of the run's span, so the sleep before it does not
    // count towards the load during the run.
    start = ReadCpuTimes();
    if (first && start) before = OthersCores(*first, *start);
}

std::optional<double> MachineLoadMonitor::Sample() {
    const std::optional<CpuTimes> now = ReadCpuTimes();
    // A failed reading leaves the earlier ones alone, so the next sample covers the gap as well.
    if (!now) return std::nullopt;
    // Without a start from MeasureBefore, the first sample becomes the start and has nothing to
    // compare with yet.
    if (!start) {
        start = now;
        return std::nullopt;
    }
    const std::optional<CpuTimes> previous = latest ? latest : start;
    latest = now;
    return OthersCores(*previous, *now);
}

MachineLoad MachineLoadMonitor::Load() const {
    // Compares the two ends of the run directly, which weights by time; an average of the samples
    // would give short and long gaps the same weight.
    const std::optional<double> during =
        start && latest ? OthersCores(*start, *latest) : std::nullopt;
    const int cores = latest ? latest->cores : start ? start->cores : 0;
    return JudgeMachineLoad(before, during, cores);
}

}  // namespace lumo::player
