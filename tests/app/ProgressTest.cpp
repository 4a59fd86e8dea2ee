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
using lumo::player::ProgressText;
using lumo::player::RunRecorder;
using testing::HasSubstr;

constexpr int64_t SECOND = 1'000'000'000;

// The whole run counts every selected test, the 3D scenes too, and the estimate counts down
// while a test runs; a test that overruns its share adds nothing.
TEST(ProgressText, CountsEverySelectedTestAndCountsDownWhileOneRuns) {
    int64_t now = 0;
    lumo::Clocks::SetMonotonicSource([&now] { return now; });
    RunRecorder recorder(false, false, {});
    const int all = SceneSettings::LOADTYPE_ALL;
    EXPECT_THAT(ProgressText(0.0, "Welcome", all, recorder, 1, 1),
                HasSubstr("Welcome: loading | 0 s elapsed, about 102 s left"));
    EXPECT_THAT(ProgressText(0.0, "PhysX", SceneSettings::LOADTYPE_BLUR, recorder, 1, 1),
                HasSubstr("about 7 s left"));

    recorder.PhaseStarted("Brinefall", RunObserver::Phase::OnScreen);
    now += 20 * SECOND;
    EXPECT_THAT(ProgressText(21.0, "Brinefall", all, recorder, 1, 1),
                HasSubstr("Brinefall: on-screen flight | 21 s elapsed, about 82 s left"));
    now += 40 * SECOND;
    EXPECT_THAT(ProgressText(61.0, "Brinefall", all, recorder, 1, 1), HasSubstr("about 57 s left"));
    lumo::Clocks::ResetToReal();
}

// With --repeat the estimate counts the rounds still to come, and a test run in an earlier round
// counts again in the next.
TEST(ProgressText, CountsEveryRound) {
    int64_t now = 0;
    lumo::Clocks::SetMonotonicSource([&now] { return now; });
    RunRecorder recorder(false, false, {});
    const int blur = SceneSettings::LOADTYPE_BLUR;
    EXPECT_THAT(ProgressText(0.0, "Welcome", blur, recorder, 1, 3),
                HasSubstr("Welcome: loading | round 1 of 3 | 0 s elapsed, about 21 s left"));
    recorder.PhaseStarted("blurScore", RunObserver::Phase::ImageTest);
    now += 3 * SECOND;
    EXPECT_THAT(ProgressText(3.0, "PhysX", blur, recorder, 1, 3), HasSubstr("about 18 s left"));
    recorder.ImageTestScored("blurScore", 100, 10, 3000, nullptr);
    EXPECT_THAT(ProgressText(4.0, "PhysX", blur, recorder, 1, 3), HasSubstr("about 14 s left"));
    EXPECT_THAT(ProgressText(5.0, "Welcome", blur, recorder, 2, 3),
                HasSubstr("round 2 of 3 | 5 s elapsed, about 14 s left"));
    lumo::Clocks::ResetToReal();
}

}  // namespace
