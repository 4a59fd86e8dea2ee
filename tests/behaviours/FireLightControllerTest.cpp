#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "behaviours/FireLightController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

class FireLightControllerTest : public lumo::test::EngineFixture {
protected:
    FireLightControllerTest() { lumo::Random::InitState(3); }
    ~FireLightControllerTest() override { lumo::Time::SetTimeScale(1.0f); }
};

// From a start range of 10 the range only ever heads for a value in [2.5, 15]. At 0.02 s a
// frame it moves at most 8% of the way; at 0.25 s or more it lands on each new target, so the
// ranges spread over the whole interval.
TEST_F(FireLightControllerTest, TheRangeChasesTargetsBetweenAQuarterAndOneAndAHalfTimesItsStart) {
    lumo::GameObject& fire = ActiveScene().CreateObject("Fire Light");
    lumo::Light& light = fire.AddComponent<lumo::Light>();
    light.range = 10.0f;
    fire.AddComponent<FireLightController>();
    struct Case {
        float timeScale;  // times the 0.02 s frame
        float largestStep;
    };
    for (const Case& c : {Case{1.0f, 0.08f * 12.5f}, Case{12.5f, 12.5f}, Case{16.0f, 12.5f}}) {
        SCOPED_TRACE(c.timeScale);
        lumo::Time::SetTimeScale(c.timeScale);
        RunFrames(1);
        float low = light.range, high = light.range, step = 0.0f;
        for (int i = 0; i < 300; ++i) {
            const float before = light.range;
            RunFrames(1);
            EXPECT_GE(light.range, 2.5f);
            EXPECT_LE(light.range, 15.0f);
            step = std::max(step, std::abs(light.range - before));
            low = std::min(low, light.range);
            high = std::max(high, light.range);
        }
        EXPECT_LE(step, c.largestStep + 1e-4f);
        if (c.timeScale > 12.0f) {
            EXPECT_LT(low, 3.0f) << "lands on targets near the bottom";
            EXPECT_GT(high, 14.5f) << "and near the top";
        }
    }
}

TEST_F(FireLightControllerTest, WithoutALightItLogsAndSwitchesItselfOff) {
    lumo::test::LogCapture log;
    auto& controller = ActiveScene().CreateObject("Fire").AddComponent<FireLightController>();
    RunFrames(2);
    EXPECT_TRUE(log.Contains(lumo::LogChannel::Error, "Light component not found!"));
    EXPECT_FALSE(controller.Enabled());
}

}  // namespace
