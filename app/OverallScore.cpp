/*
 * Goes through the reference tests in their fixed order, sorts each into counted or missing by its
 * median, and builds the geometric mean as a sum of logarithms, which OverallLine then puts into
 * words.
 */
#include "app/OverallScore.h"

#include <algorithm>
#include <cmath>

#include "app/Repeats.h"
#include "app/TestNames.h"

namespace lumo::player {

OverallScore Overall(const std::vector<TestRecord>& tests) {
    OverallScore overall;
    double logSum = 0.0;
    for (const ReferenceScore& reference : REFERENCE_SCORES) {
        const auto test = std::find_if(tests.begin(), tests.end(), [&](const TestRecord& record) {
            return record.name == reference.test;
        });
        const double score = test == tests.end() ? 0.0 : Spread(test->roundScores).median;
        // An absent test and a zero score end up alike here, which also keeps zero out of the
        // logarithm below.
        if (score <= 0.0) {
            overall.missing.emplace_back(reference.test);
            continue;
        }
        overall.counted.emplace_back(reference.test);
        // With all four tests at twice their reference the sum is 4 ln 2, so the score is 2000.
        logSum += std::log(score / reference.score);
    }
    // A mean over fewer tests would not compare with the others.
    if (overall.missing.empty())
        overall.score = static_cast<int32_t>(
            std::lround(1000.0 * std::exp(logSum / static_cast<double>(overall.counted.size()))));
    return overall;
}

std::string OverallLine(const OverallScore& overall) {
    std::string line =
        "overall score: " + (overall.score ? std::to_string(*overall.score) : std::string("none"));
    if (overall.missing.empty()) return line;
    line += "; not measured: ";
    for (std::size_t i = 0; i < overall.missing.size(); ++i)
        line += (i ? ", " : "") + TestLabel(overall.missing[i]);
    return line;
}

}  // namespace lumo::player
