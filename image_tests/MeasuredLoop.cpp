/*
 * Counts effect runs against a borrowed stopwatch and hands control back to the frame task
 * wherever a frame has to end. RunUntilPause fills a batch, the caller waits, and AfterFrameWait
 * then judges the cycle and may enlarge the batch. The run count and the watch cover the same
 * window: a growth resets both, so Score counts only runs made at the final batch size.
 */
#include "image_tests/MeasuredLoop.h"

#include <exception>

#include "engine/core/Clock.h"
#include "image_tests/MeasuredEffect.h"
#include "run/DebugLog.h"
#include "scene_benchmark/RunObserver.h"

namespace Kestrum::Benchmark {

namespace {

constexpr int64_t WINDOW_MILLISECONDS = 3000;
constexpr int32_t CYCLES_BEFORE_GROWTH = 5;
constexpr int64_t SHORT_CYCLE_MILLISECONDS = 17;

// 32-bit products wrap, as the score arithmetic always has.
int32_t WrappingProduct(int32_t a, int32_t b) {
    // Signed overflow would be undefined, unsigned wraps: 2,147,484 * 1000 comes out negative.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace

MeasuredLoop::MeasuredLoop(lumo::Stopwatch& stopwatch, int32_t interval, int32_t step)
    : watch(stopwatch), frameWaitInterval(interval), growthStep(step) {
    watch.Restart();
    lastElapsedMilliseconds = watch.ElapsedMilliseconds();
    RunObserver::Current().ImageWindowStarted(frameWaitInterval);
}

MeasuredLoop::Pause MeasuredLoop::RunUntilPause(MeasuredEffect& effect,
                                                lumo::gfx::RenderTarget* resultRT) {
    for (;;) {
        try {
            effect.Run();
        } catch (const std::exception& error) {
            DebugLog::logError(error.what());
            return Pause::Failed;
        }
        ++times;
        // Tested before the time, so a full batch is reported as Batch even when the window is
        // over; the caller asks TimeIsUp itself.
        if (times % frameWaitInterval == 0) {
            if (resultRT) effect.GrabResult(*resultRT);
            RunObserver::Current().ImageBatchDone(times, watch.ElapsedMilliseconds());
            return Pause::Batch;
        }
        if (TimeIsUp()) return Pause::TimeUp;
    }
}

void MeasuredLoop::AfterFrameWait(MeasuredEffect& effect) {
    effect.AfterFrameWait();
    frameWaitTimeLapsedAccum += watch.ElapsedMilliseconds() - lastElapsedMilliseconds;
    ++frameWaitTimeLapsedAccumCounter;
    // The sums restart only on growth, and the division truncates: 5 cycles totalling 89 ms
    // average 17 and still grow the batch.
    if (frameWaitTimeLapsedAccumCounter >= CYCLES_BEFORE_GROWTH &&
        frameWaitTimeLapsedAccum / frameWaitTimeLapsedAccumCounter <= SHORT_CYCLE_MILLISECONDS) {
        ++plusCount;
        // The steps widen: from 100 with a growthStep of 100, the batch becomes 200, 400, then
        // 700.
        frameWaitInterval += plusCount * growthStep;
        frameWaitTimeLapsedAccum = 0;
        frameWaitTimeLapsedAccumCounter = 0;
        watch.Restart();
        times = 0;
        RunObserver::Current().ImageWindowStarted(frameWaitInterval);
    }
    // Read after a possible restart, so the next cycle is measured within the current window.
    lastElapsedMilliseconds = watch.ElapsedMilliseconds();
}

bool MeasuredLoop::TimeIsUp() const { return watch.ElapsedMilliseconds() >= WINDOW_MILLISECONDS; }

int32_t MeasuredLoop::Score() const {
    const int64_t elapsed = watch.ElapsedMilliseconds();
    if (elapsed == 0) return 0;
    // 4500 runs in 3000 ms give 4,500,000 / 3000 = 1500, returned as 1,500,000.
    const auto perSecond = static_cast<int32_t>(WrappingProduct(times, 1000) / elapsed);
    return WrappingProduct(perSecond, 1000);
}

}  // namespace Kestrum::Benchmark
