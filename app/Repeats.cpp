/*
 * Condenses a test's scores over the rounds into median, range and relative deviation, and formats
 * them as table cells. A spread without rounds is carried through as zeros and comes out as
 * dashes.
 */
#include "app/Repeats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumo::player {

ScoreSpread Spread(std::span<const int32_t> scores) {
    ScoreSpread spread;
    spread.rounds = static_cast<int>(scores.size());
    if (scores.empty()) return spread;
    std::vector<int32_t> sorted(scores.begin(), scores.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // Widening to double before adding keeps two large scores from overflowing int32_t.
    spread.median = n % 2 == 1 ? sorted[n / 2] : (double(sorted[n / 2 - 1]) + sorted[n / 2]) / 2.0;
    spread.min = sorted.front();
    spread.max = sorted.back();
    double sum = 0.0;
    for (const int32_t score : sorted) sum += score;
    const double mean = sum / double(n);
    if (mean == 0.0) return spread;
    double squares = 0.0;
    for (const int32_t score : sorted) squares += (score - mean) * (score - mean);
    // Scores of 1350, 1370 and 1390 have mean 1370 and squares summing to 800; the root of 800 / 2
    // is 20, which gives 1.46 and the cell "1.5 %".
    spread.cvPercent = n > 1 ? std::sqrt(squares / double(n - 1)) / mean * 100.0 : 0.0;
    return spread;
}

bool Repeated(const std::vector<TestRecord>& tests) {
    return std::any_of(tests.begin(), tests.end(),
                       [](const TestRecord& test) { return test.roundScores.size() > 1; });
}

std::vector<std::string> SpreadCells(const ScoreSpread& spread) {
    if (spread.rounds == 0) return {"-", "-", "-", "-"};
    char median[32];
    // Only a median between two scores can have a fraction, so whole ones print without ".0".
    std::snprintf(median, sizeof median,
                  spread.median == std::floor(spread.median) ? "%.0f" : "%.1f", spread.median);
    char cv[32] = "-";
    if (spread.cvPercent) std::snprintf(cv, sizeof cv, "%.1f %%", *spread.cvPercent);
    return {median, std::to_string(spread.min), std::to_string(spread.max), cv};
}

}  // namespace lumo::player
