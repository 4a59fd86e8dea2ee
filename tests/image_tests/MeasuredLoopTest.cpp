/*
 * Drives MeasuredLoop with a hand-moved clock and an effect that only counts its runs, so batch
 * sizes, run counts and scores come out as exact numbers. Cycle plays one frame: it runs a batch,
 * moves the clock, then reports the frame wait to the loop. The tests choose the frame lengths to
 * steer when batches grow and when the window ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/Clock.h"
#include "image_tests/MeasuredEffect.h"
#include "image_tests/MeasuredLoop.h"

namespace {

using Kestrum::Benchmark::MeasuredLoop;

// An effect whose runs take no time; the test moves the clock between frame cycles.
struct CountingEffect : Kestrum::Benchmark::MeasuredEffect {
    int runs = 0;
    int throwAt = -1;
    void Run() override {
        // The count goes up even when the run throws. With throwAt = 42 the first 42 runs succeed
        // and the 43rd throws; -1 never matches.
        if (runs++ == throwAt) throw std::runtime_error("kernel 'CSMainMali' failed");
    }
    void GrabResult(lumo::gfx::RenderTarget&) override {}
    void Destroy() override {}
};

class MeasuredLoopTest : public ::testing::Test {
protected:
    MeasuredLoopTest() {
        // The clock source counts nanoseconds. It reads this fixture's field, so the destructor
        // has to put the real clock back.
        lumo::Clocks::SetMonotonicSource([this] { return milliseconds * 1'000'000; });
    }
    ~MeasuredLoopTest() override { lumo::Clocks::ResetToReal(); }
    // One frame cycle: a batch, then a frame wait of `frame` ms.
    MeasuredLoop::Pause Cycle(MeasuredLoop& loop, int64_t frame) {
        const MeasuredLoop::Pause pause = loop.RunUntilPause(effect, nullptr);
        milliseconds += frame;
        // The clock moves before this call, so the loop sees the wait as part of the cycle. After
        // any other pause there is no wait to report.
        if (pause == MeasuredLoop::Pause::Batch) loop.AfterFrameWait(effect);
        return pause;
    }
    int64_t milliseconds = 0;
    lumo::Stopwatch watch;
    CountingEffect effect;
};

TEST_F(MeasuredLoopTest, BatchesGrowByGrowingStepsAfterFiveShortCycles) {
    MeasuredLoop loop(watch, 100, 100);
    std::vector<int32_t> sizes{loop.FrameWaitInterval()};
    for (int cycle = 0; cycle < 20; ++cycle) {
        Cycle(loop, 17);
        if (loop.FrameWaitInterval() != sizes.back()) sizes.push_back(loop.FrameWaitInterval());
    }
    // The step itself grows by 100 each time: +100, +200, +300, +400. Twenty cycles hold four
    // groups of five, hence four growths.
    EXPECT_EQ(sizes, (std::vector<int32_t>{100, 200, 400, 700, 1100}));
    EXPECT_EQ(loop.Times(), 0);  // each growth starts the window again
}

TEST_F(MeasuredLoopTest, OnlyAnAverageOf17MillisecondsOrLessGrowsTheBatch) {
    for (const auto& [total, grows] : {std::pair{89, true}, std::pair{90, false}}) {
        milliseconds = 0;
        MeasuredLoop loop(watch, 10, 10);
        // The first cycle takes 21 or 22 ms and the other four 17 each. In whole numbers 89 / 5 =
        // 17 still grows the batch, while 90 / 5 = 18 does not.
        for (int cycle = 0; cycle < 4; ++cycle) Cycle(loop, cycle == 0 ? total - 4 * 17 : 17);
        EXPECT_EQ(loop.FrameWaitInterval(), 10) << "fewer than five cycles never grow it";
        Cycle(loop, 17);
        EXPECT_EQ(loop.FrameWaitInterval() == 20, grows) << total << " ms";
    }
}

TEST_F(MeasuredLoopTest, TheWindowEndsAfterThreeSecondsAndScoresRunsPerSecondTimes1000) {
    MeasuredLoop loop(watch, 100, 100);
    MeasuredLoop::Pause pause = MeasuredLoop::Pause::Batch;
    for (int cycle = 0; cycle < 9 && pause == MeasuredLoop::Pause::Batch; ++cycle)
        pause = Cycle(loop, cycle < 8 ? 300 : 605);  // long cycles: no growth
    EXPECT_TRUE(loop.TimeIsUp());
    watch.Stop();
    EXPECT_EQ(loop.Times(), 900);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 3005);
    // The division comes before the last factor of 1000 and drops the fraction; multiplying first
    // would give 299500.
    EXPECT_EQ(loop.Score(), 299000);  // 900000 / 3005 = 299
}

TEST_F(MeasuredLoopTest, AThrowingRunEndsTheLoopWithTheRunsCountedSoFar) {
    effect.throwAt = 42;
    MeasuredLoop loop(watch, 100, 100);
    EXPECT_EQ(loop.RunUntilPause(effect, nullptr), MeasuredLoop::Pause::Failed);
    EXPECT_EQ(loop.Times(), 42);
    milliseconds += 1000;
    watch.Stop();
    EXPECT_EQ(loop.Score(), 42000);
}

}  // namespace
