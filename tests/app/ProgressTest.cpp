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
    RunRecorder recorder(false, {});
    const int all = SceneSettings::LOADTYPE_ALL;
    EXPECT_THAT(ProgressText(0.0, "Welcome", all, recorder),
                HasSubstr("Welcome: loading | 0 s elapsed, about 102 s left"));
    EXPECT_THAT(ProgressText(0.0, "PhysX", SceneSettings::LOADTYPE_BLUR, recorder),
                HasSubstr("about 7 s left"));

    recorder.PhaseStarted("Brinefall", RunObserver::Phase::OnScreen);
    now += 20 * SECOND;
    EXPECT_THAT(ProgressText(21.0, "Brinefall", all, recorder),
                HasSubstr("Brinefall: on-screen flight | 21 s elapsed, about 82 s left"));
    now += 40 * SECOND;
    EXPECT_THAT(ProgressText(61.0, "Brinefall", all, recorder), HasSubstr("about 57 s left"));
    lumo::Clocks::ResetToReal();
}

}  // namespace
