#pragma once
#include <cstdint>

namespace Kestrum::Benchmark {

// A stopwatch of measured frames on the local wall clock (100-ns ticks). Frame durations are
// summed in single precision, as the scores have always been computed.
class TimeProfiler {
public:
    TimeProfiler() { Reset(); }

    void Reset();
    void StartRendering();
    // Closes one frame measured from the last start; a second stop measures from it again.
    void StopRendering();

    float GetElapsedTime() const { return elapsedTime / 10000.0f; }  // milliseconds
    int32_t GetFrameCount() const { return frameCount; }
    float GetRenderingTime() const { return renderingTime / 10000.0f; }  // milliseconds

private:
    int32_t frameCount = 0;
    int64_t startTicks = 0;
    float elapsedTime = 0.0f;    // ticks
    float renderingTime = 0.0f;  // ticks
};

}  // namespace Kestrum::Benchmark
