#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "app/Progress.h"
#include "app/RunRecorder.h"
#include "engine/core/Clock.h"
#include "run/SceneSettings.h"

namespace {

using Kestrum::Benchmark::RunObserver;
using Kestrum::Benchmark::SceneSettings;
using lumo::player::ProgressScope;
using lumo::player::ProgressText;
using lumo::player::RunPosition;
using lumo::player::RunRecorder;
using testing::HasSubstr;

constexpr int64_t SECOND = 1'000'000'000;

std::string Text(double elapsed, std::string scene, const ProgressScope& scope,
                 const RunRecorder& recorder, int round = 1) {
    return ProgressText(elapsed, RunPosition{std::move(scene), "", round}, scope, recorder, false);
}

// The whole run counts every selected test, the 3D scenes too, and the estimate counts down
// while a test runs; a test that overruns its share adds nothing.
TEST(ProgressText, CountsEverySelectedTestAndCountsDownWhileOneRuns) {
    int64_t now = 0;
    lumo::Clocks::SetMonotonicSource([&now] { return now; });
    RunRecorder recorder(false, false, {});
    const ProgressScope all{SceneSettings::LOADTYPE_ALL, "", 1};
    EXPECT_THAT(Text(0.0, "Welcome", all, recorder),
                HasSubstr("Welcome: waiting for Start | 0 s elapsed, about 102 s left"));
    EXPECT_THAT(Text(0.0, "PhysX", {SceneSettings::LOADTYPE_BLUR, "", 1}, recorder),
                HasSubstr("about 7 s left"));

    recorder.PhaseStarted("Brinefall", RunObserver::Phase::OnScreen);
    now += 20 * SECOND;
    EXPECT_THAT(Text(21.0, "Brinefall", all, recorder),
                HasSubstr("Brinefall: on-screen flight | 21 s elapsed, about 82 s left"));
    now += 40 * SECOND;
    EXPECT_THAT(Text(61.0, "Brinefall", all, recorder), HasSubstr("about 57 s left"));
    lumo::Clocks::ResetToReal();
}

// Under --scene the estimate counts that scene's tests alone, whatever else the load type
// selects.
TEST(ProgressText, UnderOneSceneCountsOnlyItsTests) {
    RunRecorder recorder(false, false, {});
    const int all = SceneSettings::LOADTYPE_ALL;
    EXPECT_THAT(Text(0.0, "Brinefall", {all, "Brinefall", 1}, recorder),
                HasSubstr("about 45 s left"));
    EXPECT_THAT(Text(0.0, "PhysX", {all, "PhysX", 1}, recorder), HasSubstr("about 12 s left"));
    EXPECT_THAT(Text(0.0, "PhysX", {SceneSettings::LOADTYPE_FISHEYE, "PhysX", 1}, recorder),
                HasSubstr("about 5 s left"));
    // The demo holds no test: it runs, with nothing left to estimate.
    EXPECT_EQ(Text(9.0, "Demo", {all, "Demo", 1}, recorder), "Demo: running | 9 s elapsed");
}

// With --repeat the estimate counts the rounds still to come, and a test run in an earlier round
// counts again in the next.
TEST(ProgressText, CountsEveryRound) {
    int64_t now = 0;
    lumo::Clocks::SetMonotonicSource([&now] { return now; });
    RunRecorder recorder(false, false, {});
    const ProgressScope blur{SceneSettings::LOADTYPE_BLUR, "", 3};
    EXPECT_THAT(Text(0.0, "Welcome", blur, recorder),
                HasSubstr(": waiting for Start | round 1 of 3 | 0 s elapsed, about 21 s left"));
    recorder.PhaseStarted("blurScore", RunObserver::Phase::ImageTest);
    now += 3 * SECOND;
    EXPECT_THAT(Text(3.0, "PhysX", blur, recorder), HasSubstr("about 18 s left"));
    recorder.ImageTestScored("blurScore", 100, 10, 3000, nullptr);
    EXPECT_THAT(Text(4.0, "PhysX", blur, recorder), HasSubstr("about 14 s left"));
    EXPECT_THAT(Text(5.0, "Welcome", blur, recorder, 2),
                HasSubstr("round 2 of 3 | 5 s elapsed, about 14 s left"));
    lumo::Clocks::ResetToReal();
}

}  // namespace
