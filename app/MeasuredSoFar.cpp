/*
 * Picks the measurements of the phase a test had reached and reduces them to a count, a total time
 * and a rate.
 */
#include "app/MeasuredSoFar.h"

#include <numeric>

namespace lumo::player {
namespace {

SoFar Frames(std::string phase, std::string unit, const std::vector<float>& milliseconds) {
    SoFar soFar{std::move(phase), std::move(unit), static_cast<int64_t>(milliseconds.size())};
    // The 0.0 makes the sum a double; starting from 0 would cut each partial sum to an integer.
    soFar.milliseconds = std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0);
    return soFar;
}

}  // namespace

SoFar MeasuredSoFar(const TestRecord& test) {
    using Phase = Kestrum::Benchmark::RunObserver::Phase;
    SoFar soFar;
    switch (test.phase) {
        case Phase::OnScreen:
            soFar = Frames("on-screen flight", "on-screen frames", test.onScreenFrames);
            break;
        case Phase::OffScreen: soFar = Frames("off-screen tiles", "tiles", test.tiles); break;
        case Phase::ImageTest:
            soFar = {"image test", "runs", test.runs, static_cast<double>(test.windowMilliseconds)};
            break;
    }
    // Without measured time the rate stays 0; 90 tiles in 1500 ms give 60 per second.
    if (soFar.milliseconds > 0.0)
        soFar.perSecond = static_cast<double>(soFar.count) * 1000.0 / soFar.milliseconds;
    return soFar;
}

}  // namespace lumo::player
