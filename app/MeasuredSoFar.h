#pragma once
#include <string>

#include "app/RunRecorder.h"

namespace lumo::player {

// What an unfinished test had measured when the run ended: the phase it was in and that
// phase's measured frames (on-screen frames after the warm-up, tiles, or runs of the window)
// with their time.
struct SoFar {
    std::string phase;  // "on-screen flight", "off-screen tiles", "image test"
    std::string unit;   // "on-screen frames", "tiles", "runs"
    int64_t count = 0;
    double milliseconds = 0.0;
    double perSecond = 0.0;  // 0 before anything was measured
};

SoFar MeasuredSoFar(const TestRecord& test);

}  // namespace lumo::player
