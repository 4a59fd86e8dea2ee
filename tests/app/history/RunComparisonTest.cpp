/*
 * Checks how the results of one run are set beside those of another, and how the other run is
 * found from what the user names. The tests build records by hand, turn them into results text and
 * read that text back, so the comparison sees what a stored run would give it. The second test
 * also writes a history and loose files into a scratch folder, then loads each of them through the
 * same call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ResultsFile.h"
#include "app/history/RunComparison.h"
#include "app/history/RunHistory.h"

namespace {

namespace fs = std::filesystem;
using lumo::player::ComparedTests;
using lumo::player::ComparisonBase;
using lumo::player::RunDescription;
using lumo::player::TestRecord;
using testing::HasSubstr;

// The score goes into both the record and its item, so the two agree whichever of them the results
// are written from.
TestRecord Scene(const char* name, int32_t score, float fps) {
    TestRecord test;
    test.name = name;
    test.finished = true;
    test.score = score;
    test.item.score = score;
    test.item.offScreenFPS = fps;
    return test;
}

// The window is one second, so the number of runs is also the rate: 990 runs read as 990.0 runs/s.
TestRecord ImageTest(const char* name, int32_t score, int32_t runs, bool finished) {
    TestRecord test;
    test.name = name;
    test.imageTest = true;
    test.finished = finished;
    test.score = score;
    test.runs = runs;
    test.windowMilliseconds = 1000;
    return test;
}

std::string Results(const std::vector<TestRecord>& tests) {
    RunDescription run;
    run.startedAt = "2026-12-30T22:41:07Z";
    return lumo::player::ResultsText(run, {}, tests);
}

// Both runs are read from their results; tests this run has come first, then those only the
// other has; a score ratio needs both finished, a rate ratio both measured.
TEST(RunComparison, SetsEachTestBesideTheOtherRunsWithRatios) {
    const std::string now =
        Results({Scene("Brinefall", 2018, 3.0f), ImageTest("fishEyeScore", 330000, 990, true),
                 ImageTest("blurScore", 0, 50, false)});
    // The start time given here differs from the one inside the results text, and the table's
    // first line must show this one.
    const ComparisonBase base{
        "run 3", "2026-12-30T21:00:00Z",
        ComparedTests(Results({Scene("Saltmere", 2855, 3.8f), Scene("Brinefall", 1009, 1.5f),
                               ImageTest("blurScore", 19400, 97, true)}))};
    // The ratios are 2018 / 1009 = 2.00, 3.0 / 1.5 = 2.00 and 50 / 97 = 0.52. The unfinished
    // blurScore gets a rate ratio but no score ratio, and a test that only one run has shows
    // dashes on the other side.
    EXPECT_EQ(
        lumo::player::ComparisonTable(ComparedTests(now), base),
        "compared with run 3 of 2026-12-30 21:00:00 UTC (ratio: this run / run 3)\n"
        "test                          score       run 3  ratio  rate          run 3        ratio\n"
        "Brinefall                     2018        1009   2.00   3.0 fps       1.5 fps      2.00\n"
        "Fish-Eye Lens (fishEyeScore)  330000      -      -      990.0 runs/s  -            -\n"
        "Image Blur (blurScore)        unfinished  19400  -      50.0 runs/s   97.0 runs/s  0.52\n"
        "Saltmere                      -           2855   -      -             3.8 fps      -\n");
}

// `--compare` takes a run of the history by its number or a results file; anything else is
// refused with what is wrong, before the run.
TEST(RunComparison, FindsTheRunToCompareWithOrSaysWhyNot) {
    const fs::path folder =
        fs::temp_directory_path() / ("lumo-compare-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string history = lumo::player::HistoryPath(folder.string());
    const std::string stored = Results({Scene("Brinefall", 2000, 2.0f)});
    // The description stored with the run is empty, so the start time expected below can only come
    // from the results text.
    lumo::player::RunHistory(history, lumo::player::SqliteDatabase::Access::ReadWrite)
        .Record(RunDescription{}, {}, {}, stored);
    std::ofstream(folder / "kept.json") << stored;
    // Valid JSON that holds no results, so the refusal must come from looking at the content and
    // not from a parse error.
    std::ofstream(folder / "other.json") << "{\"name\": \"a photo\"}";

    // The last field is part of the label when the run is found and part of the error message when
    // it is refused.
    struct Case {
        std::string what;
        bool refused;
        const char* labelOrError;
    };
    const Case cases[] = {
        {"1", false, "run 1"},
        {(folder / "kept.json").string(), false, "kept.json"},
        {"2", true, "no run 2 in "},
        {(folder / "missing.json").string(), true, "no such file"},
        {(folder / "other.json").string(), true, "not a lumo3d results file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const ComparisonBase base = lumo::player::LoadComparisonBase(c.what, history);
            EXPECT_FALSE(c.refused);
            EXPECT_THAT(base.label, HasSubstr(c.labelOrError));
            // An assertion and not an expectation, since the next line reads the first element.
            ASSERT_EQ(base.tests.size(), 1u);
            EXPECT_EQ(base.tests[0].score, 2000);
            EXPECT_EQ(base.startedAt, "2026-12-30T22:41:07Z");
        } catch (const std::exception& error) {
            EXPECT_TRUE(c.refused) << error.what();
            EXPECT_THAT(error.what(), HasSubstr(c.labelOrError));
        }
    }
    fs::remove_all(folder);
}

}  // namespace
