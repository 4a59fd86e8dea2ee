#pragma once
#include <span>

namespace lumo::player {

// The spread of a phase's frame or tile times, in milliseconds. Percentiles interpolate
// linearly between the two nearest ranks (p of n sorted values sits at p * (n - 1)); the
// standard deviation is the population one. All zero when there are no values.
struct Distribution {
    int count = 0;
    double min = 0.0;
    double p50 = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
    double mean = 0.0;
    double standardDeviation = 0.0;
};

Distribution Summarise(std::span<const float> milliseconds);

}  // namespace lumo::player
