/*
 * Checks the stepped clock, the stopwatch and the wall tick count. The fixture replaces the
 * process-wide monotonic source with a lambda over its own counter, so the stopwatch tests move
 * time by adding nanoseconds instead of sleeping. That lambda captures the fixture, so TearDown
 * has to put the real clocks back before the fixture is destroyed.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Error.h"

namespace lumo {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clocks::SetMonotonicSource([this] { return nowNanoseconds; });
    }
    void TearDown() override { Clocks::ResetToReal(); }

    int64_t nowNanoseconds = 5'000'000'000;
};

TEST_F(ClockTest, SteppedClockStaysExactOverManySteps) {
    for (int perSecond : {24, 30, 60, 144, 1000}) {
        SCOPED_TRACE(perSecond);
        SteppedClock byRead(1.0 / perSecond);
        SteppedClock byAdvance;
        for (int i = 0; i < 10'000; ++i) {
            // A read returns the time before its own step, so the first gives 0. The comparison is
            // exact: adding a rounded 1.0 / 24 again and again in a double can drift away from
            // this single division.
            ASSERT_EQ(byRead.NowSeconds(), static_cast<double>(i) / perSecond);
            byAdvance.Advance(1.0 / perSecond);
        }
        const double advanced = byAdvance.NowSeconds();
        EXPECT_EQ(advanced, 10'000.0 / perSecond);
        EXPECT_EQ(byAdvance.NowSeconds(), advanced) << "reading without a step leaves time alone";
    }
}

TEST_F(ClockTest, SteppedClockNeverGoesBack) {
    SteppedClock clock;
    EXPECT_THROW(clock.Advance(-0.001), Error);
}

TEST_F(ClockTest, StopwatchAddsUpRunningSpansOnly) {
    Stopwatch watch;
    EXPECT_FALSE(watch.IsRunning());
    watch.Start();
    nowNanoseconds += 1'999'999;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1) << "whole milliseconds, truncated";
    watch.Start();  // already running: the span goes on
    // Spans add up in nanoseconds: 1'999'999 + 1 makes exactly 2 ms. Starting the span afresh at
    // the second Start would leave 1 ns and read as 0.
    nowNanoseconds += 1;
    watch.Stop();
    EXPECT_FALSE(watch.IsRunning());
    nowNanoseconds += 50'000'000;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 2);
    watch.Start();
    nowNanoseconds += 3'000'000;
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 5);
}

TEST_F(ClockTest, StopwatchResetStopsAndRestartRuns) {
    Stopwatch watch;
    watch.Start();
    nowNanoseconds += 7'000'000;
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);

    watch.Start();
    nowNanoseconds += 7'000'000;
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    nowNanoseconds += 4'000'000;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 4);
}

TEST_F(ClockTest, WallTicksCountFromYearOneInLocalTime) {
    Clocks::SetWallTicksSource([] { return int64_t{42}; });
    EXPECT_EQ(Clocks::WallTicks(), 42);
    // The fixed source must go first, or WallTicks below would still answer 42.
    Clocks::ResetToReal();

    const char* oldZone = std::getenv("TZ");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> savedZone =
        oldZone ? std::optional<std::string>(oldZone) : std::nullopt;
    setenv("TZ", "LUMO-05:30", 1);  // POSIX zone 5 h 30 min east of UTC
    tzset();
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    using namespace std::chrono;
    const auto yearOne = time_point_cast<Ticks>(sys_days{year{1} / January / 1});
    const int64_t utcTicks = (time_point_cast<Ticks>(system_clock::now()) - yearOne).count();
    const int64_t offset = Clocks::WallTicks() - utcTicks;
    if (savedZone)
        setenv("TZ", savedZone->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // 5.5 * 3600 is 19'800 seconds; the tolerance covers the time between the two clock readings.
    EXPECT_NEAR(static_cast<double>(offset) / Clocks::TICKS_PER_SECOND, 5.5 * 3600, 1.0);
}

}  // namespace
}  // namespace lumo
