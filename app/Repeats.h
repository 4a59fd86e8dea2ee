#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/RunRecorder.h"

namespace lumo::player {

// How a test's score spread over the rounds of a run (--repeat).
struct ScoreSpread {
    int rounds = 0;
    double median = 0.0;  // the mean of the middle two for an even count
    int32_t min = 0;
    int32_t max = 0;
    // The sample standard deviation (n - 1) over the mean, in per cent: 0 for one round, none
    // when the mean is 0.
    std::optional<double> cvPercent;
};

ScoreSpread Spread(std::span<const int32_t> scores);

// Whether some test ran in more than one round: then the outputs show each test's spread.
bool Repeated(const std::vector<TestRecord>& tests);

// The table's columns of a spread, and their cells: "1370", "1350", "1390", "1.2 %".
inline constexpr std::array<const char*, 4> SPREAD_COLUMNS = {"median", "min", "max", "cv"};
std::vector<std::string> SpreadCells(const ScoreSpread& spread);

}  // namespace lumo::player
