#pragma once
#include <cstdint>

namespace lumo {
class Stopwatch;
namespace gfx {
class RenderTarget;
}
}  // namespace lumo

namespace Kestrum::Benchmark {

class MeasuredEffect;

// One image test's measured loop, stepped by its frame task: batches of effect runs inside one
// frame, each followed by a copy of the result and a wait for the end of the frame. The batch
// grows while five or more frame cycles average 17 ms or less, and each growth starts the
// measurement window again; the test ends once the window has reached 3 s. Window starts and
// batches are told to RunObserver::Current().
class MeasuredLoop {
public:
    enum class Pause {
        Batch,   // a batch is complete: wait for the end of the frame, then AfterFrameWait
        Failed,  // a run threw (logged): wait for the end of the frame and stop
        TimeUp,  // wait for the end of the frame and stop
    };

    // Starts the window on `watch`.
    MeasuredLoop(lumo::Stopwatch& watch, int32_t frameWaitInterval, int32_t growthStep);

    Pause RunUntilPause(MeasuredEffect& effect, lumo::gfx::RenderTarget* resultRT);
    // The batch adjustment, after the frame wait that follows a batch.
    void AfterFrameWait(MeasuredEffect& effect);
    bool TimeIsUp() const;

    int32_t Times() const { return times; }
    int32_t FrameWaitInterval() const { return frameWaitInterval; }
    // Runs per second of the window, truncated, times 1000, from the stopped watch.
    int32_t Score() const;

private:
    lumo::Stopwatch& watch;
    int32_t times = 0;
    int64_t lastElapsedMilliseconds = 0;
    int32_t frameWaitInterval;
    int32_t growthStep;
    int64_t frameWaitTimeLapsedAccum = 0;
    int32_t frameWaitTimeLapsedAccumCounter = 0;
    int32_t plusCount = 0;
};

}  // namespace Kestrum::Benchmark
