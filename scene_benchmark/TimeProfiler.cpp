/*
 * Each stop adds the ticks since the last start to a running sum; Reset takes a start time too, so
 * a stop straight after it measures from there.
 */
#include "scene_benchmark/TimeProfiler.h"

#include "engine/core/Clock.h"

namespace Kestrum::Benchmark {

void TimeProfiler::Reset() {
    frameCount = 0;
    elapsedTime = 0.0f;
    renderingTime = 0.0f;
    startTicks = lumo::Clocks::WallTicks();
}

void TimeProfiler::StartRendering() { startTicks = lumo::Clocks::WallTicks(); }

void TimeProfiler::StopRendering() {
    ++frameCount;
    const float duration = static_cast<float>(lumo::Clocks::WallTicks() - startTicks);
    elapsedTime += duration;
    renderingTime = duration;
}

}  // namespace Kestrum::Benchmark
