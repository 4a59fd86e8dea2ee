#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "app/MachineLoad.h"

namespace {

using lumo::player::CpuTimes;
using lumo::player::JudgeMachineLoad;
using lumo::player::ParseCpuTimes;

// As Linux writes them; the command holds a space and a parenthesis of its own.
constexpr const char* PROC_STAT =
    "cpu  1000 20 300 5000 40 5 6 7 80 0\n"
    "cpu0 250 5 75 1250 10 1 1 2 20 0\n"
    "cpu1 250 5 75 1250 10 1 2 2 20 0\n"
    "cpu2 250 5 75 1250 10 1 1 2 20 0\n"
    "cpu3 250 5 75 1250 10 2 2 1 20 0\n"
    "intr 123456 0 9 0 0\n"
    "ctxt 987654\n"
    "btime 1700000000\n"
    "processes 4242\n";
constexpr const char* PROC_SELF_STAT =
    "4242 (lumo 3d) (x)) R 1 4242 4242 0 -1 4194304 97 0 0 0 150 25 0 0 20 0 9 0 78310 3133440 "
    "379 18446744073709551615 0 0 0 0 0 0 0 0 0 0 0 0 17 3 0 0 0 0 0\n";

TEST(MachineLoad, ReadsTheMachinesAndThisProcesssCpuTime) {
    const std::optional<CpuTimes> times = ParseCpuTimes(PROC_STAT, PROC_SELF_STAT);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->busy, 1000 + 20 + 300 + 5 + 6 + 7);  // guest time is inside user
    EXPECT_EQ(times->total, times->busy + 5000 + 40);
    EXPECT_EQ(times->own, 150 + 25);
    EXPECT_EQ(times->cores, 4);
    // An old kernel's four fields are enough.
    EXPECT_TRUE(ParseCpuTimes("cpu 1 2 3 4\ncpu0 1 2 3 4\n", PROC_SELF_STAT));
}

TEST(MachineLoad, OddProcTextGivesNoTimes) {
    const struct {
        const char* stat;
        const char* self;
    } cases[] = {
        {"", PROC_SELF_STAT},
        {"cpu0 1 2 3 4\n", PROC_SELF_STAT},                       // no total line
        {"cpu  1 2 3\ncpu0 1 2 3\n", PROC_SELF_STAT},             // too few fields
        {"cpu  1 2 x 4\ncpu0 1 2 3 4\n", PROC_SELF_STAT},         // not a number
        {"cpu  1 -2 3 4\ncpu0 1 2 3 4\n", PROC_SELF_STAT},        // negative
        {"cpu  1 2 3 4\n", PROC_SELF_STAT},                       // no core
        {PROC_STAT, ""},                                          // no process
        {PROC_STAT, "4242 (lumo3d) R 1 4242 4242 0 -1 4194304"},  // cut short
        {PROC_STAT, "4242 (lumo3d) R 1 4242 4242 0 -1 4194304 97 0 0 0 1.5 25 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stat) + " / " + c.self);
        EXPECT_FALSE(ParseCpuTimes(c.stat, c.self));
    }
}

// Over four cores 400 ticks are one second; the others' share is the busy time less this
// process's own.
TEST(MachineLoad, OthersUseIsTheBusyTimeLessOurOwnOverTheTimePassed) {
    const CpuTimes from{1000, 2000, 100, 4};
    EXPECT_DOUBLE_EQ(*lumo::player::OthersCores(from, {1250, 2400, 200, 4}), 1.5);
    EXPECT_DOUBLE_EQ(*lumo::player::OthersCores(from, {1050, 2400, 200, 4}), 0.0);  // own > busy
    EXPECT_FALSE(lumo::player::OthersCores(from, {1250, 2000, 200, 4}));  // no time passed
    EXPECT_FALSE(lumo::player::OthersCores(from, {900, 2400, 200, 4}));   // went backwards
}

TEST(MachineLoad, TheVerdictAndItsLine) {
    struct Case {
        std::optional<double> before, during;
        int cores;
        std::optional<bool> busy;
        const char* line;
    };
    const Case cases[] = {
        // 15 cores: more than 1.5 of them
        {0.1, 3.2, 15, true,
         "busy machine: other processes used 3.2 of 15 cores during the run; llvmpipe's scores "
         "are then not this machine's"},
        {0.1, 1.5, 15, false, ""},
        {5.0, 1.0, 15, false, ""},  // the run itself was left alone
        {2.0, std::nullopt, 15, true,
         "busy machine: other processes used 2.0 of 15 cores before the run; llvmpipe's scores "
         "are then not this machine's"},
        // 2 cores: more than half a core
        {std::nullopt, 0.6, 2, true,
         "busy machine: other processes used 0.6 of 2 cores during the run; llvmpipe's scores "
         "are then not this machine's"},
        {std::nullopt, 0.4, 2, false, ""},
        {std::nullopt, std::nullopt, 15, std::nullopt, ""},
        {std::nullopt, 3.0, 0, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const lumo::player::MachineLoad load = JudgeMachineLoad(c.before, c.during, c.cores);
        EXPECT_EQ(load.busy, c.busy);
        EXPECT_EQ(lumo::player::BusyMachineLine(load, "llvmpipe (LLVM 15.0.6, 256 bits)"), c.line);
    }
}

// On this machine's own /proc: a verdict, and each sample tells what passed since the last.
TEST(MachineLoad, TheMonitorReadsThisMachine) {
    lumo::player::MachineLoadMonitor monitor;
    monitor.MeasureBefore(0.05);
    const lumo::player::MachineLoad before = monitor.Load();
    ASSERT_TRUE(before.before);
    EXPECT_FALSE(before.during);
    EXPECT_GT(before.cores, 0);
    EXPECT_TRUE(before.busy.has_value());
    for (int i = 0; i < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::optional<double> since = monitor.Sample();
        ASSERT_TRUE(since);
        EXPECT_GE(*since, 0.0);
        EXPECT_LE(*since, before.cores + 0.5);  // ticks are counted coarsely
    }
    EXPECT_TRUE(monitor.Load().during);
}

}  // namespace
