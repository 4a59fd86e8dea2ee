#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/OverallScore.h"

namespace {

using lumo::player::Overall;
using lumo::player::OverallLine;
using lumo::player::TestRecord;

TestRecord Scored(const char* name, std::vector<int32_t> rounds) {
    TestRecord test;
    test.name = name;
    test.imageTest = std::string(name).ends_with("Score");
    test.finished = !rounds.empty();
    test.score = rounds.empty() ? 0 : rounds.back();
    test.roundScores = std::move(rounds);
    return test;
}

// Against the references 2250, 4050, 332000 and 19400: twice, half, four times and once the
// reference give (2 x 0.5 x 4 x 1)^(1/4) = 1.4142, so 1414. A mean over fewer tests would not
// compare, so a test missing leaves the overall score out.
TEST(OverallScore, IsTheGeometricMeanOfEveryTestOverItsReference) {
    struct Case {
        const char* what;
        std::vector<TestRecord> tests;
        std::optional<int32_t> score;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"every test",
         {Scored("Brinefall", {4500}), Scored("Saltmere", {2025}),
          Scored("fishEyeScore", {1328000}), Scored("blurScore", {19400})},
         1414,
         {}},
        // The median of 1125, 4500 and 9000 is twice the reference; the last round does not
        // decide.
        {"repeated rounds",
         {Scored("Brinefall", {1125, 4500, 9000, 4500, 2250}), Scored("Saltmere", {2025, 2025}),
          Scored("fishEyeScore", {1328000, 1328000}), Scored("blurScore", {19400, 19400})},
         1414,
         {}},
        {"one cut short, one not run",
         {Scored("Brinefall", {4500}), Scored("Saltmere", {}), Scored("fishEyeScore", {1328000})},
         std::nullopt,
         {"Saltmere", "blurScore"}},
        // The device that only shows a picture records zeros: not a measurement.
        {"a zero score",
         {Scored("Brinefall", {2250}), Scored("Saltmere", {4050}), Scored("fishEyeScore", {0}),
          Scored("blurScore", {19400})},
         std::nullopt,
         {"fishEyeScore"}},
        {"nothing measured",
         {},
         std::nullopt,
         {"Brinefall", "Saltmere", "fishEyeScore", "blurScore"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const lumo::player::OverallScore overall = Overall(c.tests);
        EXPECT_EQ(overall.score, c.score);
        EXPECT_EQ(overall.missing, c.missing);
    }
}

// The line names what it left out as the tables name the tests.
TEST(OverallScore, TheLineNamesWhatItLeftOut) {
    EXPECT_EQ(
        OverallLine(Overall({Scored("Brinefall", {4500}), Scored("Saltmere", {8100}),
                             Scored("fishEyeScore", {332000}), Scored("blurScore", {19400})})),
        "overall score: 1414");
    EXPECT_EQ(OverallLine(Overall({Scored("Saltmere", {4050}), Scored("fishEyeScore", {332000})})),
              "overall score: none; not measured: Brinefall, Image Blur (blurScore)");
    EXPECT_EQ(OverallLine(Overall({})),
              "overall score: none; not measured: Brinefall, Saltmere, Fish-Eye Lens "
              "(fishEyeScore), Image Blur (blurScore)");
}

}  // namespace
