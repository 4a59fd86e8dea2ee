#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::player {

// One test of a run as a comparison reads it from the run's results.
struct ComparedTest {
    std::string name;
    bool finished = false;
    int32_t score = 0;
    double rate = 0.0;  // off-screen tiles per second, or runs per second
    std::string unit;   // "fps" or "runs/s"
};

// The run this one is compared with: what to call it and its tests.
struct ComparisonBase {
    std::string label;  // "run 3" or the results file's path
    std::string startedAt;
    std::vector<ComparedTest> tests;
};

// The tests of a results file's text; throws std::runtime_error when it is none.
std::vector<ComparedTest> ComparedTests(std::string_view resultsText);
// `--compare`'s value: the id of a run in the history at `historyPath`, or a results file.
// Throws std::runtime_error saying what is wrong with it.
ComparisonBase LoadComparisonBase(std::string_view what, const std::string& historyPath);
// This run's tests beside the base's, test by test (this run's, then those only the base has),
// with the ratios this run / base of score and rate.
std::string ComparisonTable(const std::vector<ComparedTest>& thisRun, const ComparisonBase& base);

}  // namespace lumo::player
