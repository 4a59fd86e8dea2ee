/*
 * Condenses a list of times into count, extremes, percentiles, mean and deviation, all taken from
 * one sorted copy.
 */
#include "app/Distribution.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumo::player {
namespace {

// Needs at least one value in ascending order. For 10, 20, 30, 40 and p = 0.95 the position is
// 2.85, so the result is 30 + 10 * 0.85 = 38.5.
double Percentile(const std::vector<double>& sorted, double p) {
    const double position = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    // Keeps the upper rank inside the list when there is a single value.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * fraction;
}

}  // namespace

Distribution Summarise(std::span<const float> milliseconds) {
    Distribution result;
    // Guards the divisions by n and the size() - 1 in Percentile.
    if (milliseconds.empty()) return result;
    std::vector<double> sorted(milliseconds.begin(), milliseconds.end());
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double value : sorted) sum += value;
    const double n = static_cast<double>(sorted.size());
    result.count = static_cast<int>(sorted.size());
    result.mean = sum / n;
    double squares = 0.0;
    for (double value : sorted) squares += (value - result.mean) * (value - result.mean);
    result.standardDeviation = std::sqrt(squares / n);
    result.min = sorted.front();
    result.max = sorted.back();
    result.p50 = Percentile(sorted, 0.50);
    result.p95 = Percentile(sorted, 0.95);
    result.p99 = Percentile(sorted, 0.99);
    return result;
}

}  // namespace lumo::player
