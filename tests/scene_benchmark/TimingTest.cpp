/*
 * Checks the benchmark's two ways of telling time against clocks that the tests move by hand. One
 * fixture replaces the wall tick source with a counter, so the profiler's durations follow from
 * the ticks added; the other compares the engine's time with a virtual clock. Both change state
 * that outlives a test, so each fixture restores it in its destructor.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "scene_benchmark/NTime.h"
#include "scene_benchmark/TimeProfiler.h"
#include "support/EngineFixture.h"

namespace {

using Kestrum::Benchmark::TimeProfiler;

class WallClock : public ::testing::Test {
protected:
    WallClock() {
        // The source reads the counter through the captured pointer to this fixture, so it has to
        // be replaced before the fixture is gone.
        lumo::Clocks::SetWallTicksSource([this] { return ticks; });
    }
    ~WallClock() override { lumo::Clocks::ResetToReal(); }
    int64_t ticks = 5'000'000'000;
};

TEST_F(WallClock, TwoStopsAfterOneStartCountTwoFramesFromTheSameStart) {
    TimeProfiler profiler;
    profiler.StartRendering();
    ticks += 20'000;  // 2 ms
    profiler.StopRendering();
    ticks += 10'000;
    profiler.StopRendering();
    EXPECT_EQ(profiler.GetFrameCount(), 2);
    // At 10,000 ticks to 1 ms the two stops measure 2 ms and 3 ms, both from the one start: the
    // latest is 3 and the sum is 5.
    EXPECT_FLOAT_EQ(profiler.GetRenderingTime(), 3.0f);
    EXPECT_FLOAT_EQ(profiler.GetElapsedTime(), 5.0f);

    profiler.Reset();
    EXPECT_EQ(profiler.GetFrameCount(), 0);
    EXPECT_EQ(profiler.GetElapsedTime(), 0.0f);
    EXPECT_EQ(profiler.GetRenderingTime(), 0.0f);
    ticks += 70'000;
    profiler.StopRendering();  // measured from the reset
    EXPECT_FLOAT_EQ(profiler.GetElapsedTime(), 7.0f);
}

TEST_F(WallClock, DurationsAreSummedInSinglePrecision) {
    TimeProfiler profiler;
    profiler.StartRendering();
    ticks += 16'777'217;  // one more than a float holds exactly
    profiler.StopRendering();
    // 2^24 + 1 has no float of its own and rounds to 2^24 before the division.
    EXPECT_EQ(profiler.GetElapsedTime(), 16'777'216.0f / 10000.0f);
}

class VirtualClock : public lumo::test::EngineFixture {
protected:
    ~VirtualClock() override { NTime::isManualTick = false; }
};

TEST_F(VirtualClock, ManualTicksMoveOnlyTheStoredTimeAndReadersSeeItInManualModeOnly) {
    RunFrames(10);
    const float engineTime = static_cast<float>(lumo::Time::TimeSinceStart());
    ASSERT_GT(engineTime, 0.0f);
    NTime::ManualTick(1.0f / 60.0f);
    EXPECT_EQ(NTime::time(), engineTime);  // still the engine's clock
    NTime::isManualTick = true;
    EXPECT_EQ(NTime::time(), engineTime + 1.0f / 60.0f);

    // From a stored 10.0, three ticks in float arithmetic.
    NTime::ManualTick(10.0f - NTime::time());
    // Read after the jump to 10.0, which is itself a tick, so that only the three below are
    // counted.
    const int32_t frames = NTime::frameCount();
    float expected = 10.0f;
    for (int i = 0; i < 3; ++i) {
        NTime::ManualTick(1.0f / 60.0f);
        // Added one step at a time like the clock, because 3 * (1/60) could round differently and
        // the comparison is exact.
        expected += 1.0f / 60.0f;
    }
    EXPECT_EQ(NTime::time(), expected);
    EXPECT_NEAR(NTime::time(), 10.05f, 1e-5f);
    EXPECT_EQ(NTime::deltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(NTime::frameCount(), frames + 3);

    RunFrames(5);  // the engine runs on; the virtual clock does not
    EXPECT_EQ(NTime::time(), expected);
}

}  // namespace
