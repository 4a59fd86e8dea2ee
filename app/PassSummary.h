#pragma once
#include <string>
#include <vector>

#include "app/RunRecorder.h"

namespace lumo::player {

// One pass of a 3D scene's tiles, over the tiles whose passes were timed.
struct PassSummary {
    std::string name;
    double meanMilliseconds = 0.0;
    double medianMilliseconds = 0.0;
    double share = 0.0;  // of the GPU time of those tiles
};

// The passes in the order they first ran, then the whole tile (named "tile", share 1); empty
// when the test's passes were not timed.
std::vector<PassSummary> SummarisePasses(const TestRecord& test);
// The final table's one line of a run with --pass-times.
std::string PassTimesLine(const std::vector<TestRecord>& tests);

}  // namespace lumo::player
