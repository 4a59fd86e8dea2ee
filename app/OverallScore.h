#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunRecorder.h"

namespace lumo::player {

// What each test's score is measured against in the overall score: its median on the machine
// the references were fixed on (llvmpipe, 15 cores; README.md, "The overall score"). Fixed
// once, so that overall scores of different runs and builds compare.
struct ReferenceScore {
    std::string_view test;
    double score;
};
inline constexpr std::array<ReferenceScore, 4> REFERENCE_SCORES = {{
    {"Brinefall", 2250.0},
    {"Saltmere", 4050.0},
    {"fishEyeScore", 332000.0},
    {"blurScore", 19400.0},
}};

struct OverallScore {
    std::optional<int32_t> score;      // none unless every test was measured
    std::vector<std::string> counted;  // the tests it is the mean of, in reference order
    std::vector<std::string> missing;  // the rest: not run, not finished or scored 0
};

// The geometric mean of each test's score over its reference, times 1000, when every test was
// measured. A test counts with its median over the rounds it finished (its score, in a run of
// one round).
OverallScore Overall(const std::vector<TestRecord>& tests);

// "overall score: 1414", or what it lacks: "overall score: none; not measured: Saltmere, Image
// Blur (blurScore)".
std::string OverallLine(const OverallScore& overall);

}  // namespace lumo::player
