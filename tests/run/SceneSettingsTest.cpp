/*
 * Checks the two static helpers the scenes rely on: one derives the following scene from the
 * active scene and the load type, the other selects a quality level by name. The fixture makes a
 * scene active by registering it empty, loading it and running one frame, so no controller
 * interferes. The tests then set the shared load type or the quality levels directly and compare
 * the outcome.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Quality.h"
#include "run/SceneSettings.h"
#include "support/EngineFixture.h"
#include "RunFixture.h"

namespace lumo::test {
namespace {

using Kestrum::Benchmark::SceneSettings;

class SceneSettingsTest : public EngineFixture {
protected:
    void Activate(const std::string& scene) {
        // The table below activates the same scene many times, so it is registered at the first
        // use only.
        if (!engine->Scenes().IsRegistered(scene))
            engine->Scenes().Register(scene, [](SceneContent&) {});
        engine->Scenes().LoadSceneAsync(scene);
        RunFrames(1);
        ASSERT_EQ(engine->Scenes().ActiveSceneName(), scene);
    }

    RunState run;
};

TEST_F(SceneSettingsTest, NextSceneFollowsTheActiveSceneAndTheLoadType) {
    struct Case {
        std::string active;
        int32_t loadType;
        std::optional<std::string> next;
    };
    // From Welcome the bits are tried in the order 2, 1, then 4, 8 or 16, so 3 goes to
    // LoadingBrinefall. After Brinefall bit 1 decides between LoadingSaltmere and PhysX, so even 0
    // leads on to PhysX. Names match whole and with case: welcome and Welcome2 have no successor.
    const std::vector<Case> cases = {
        {"Welcome", 127, "LoadingBrinefall"},
        {"Welcome", 3, "LoadingBrinefall"},
        {"Welcome", 2, "LoadingBrinefall"},
        {"Welcome", 1, "LoadingSaltmere"},
        {"Welcome", 4, "PhysX"},
        {"Welcome", 8, "PhysX"},
        {"Welcome", 16, "PhysX"},
        {"Welcome", 4 | 8 | 16, "PhysX"},
        {"Welcome", 0, std::nullopt},
        {"Welcome", 32 | 64, std::nullopt},
        {"Welcome", 128 | 256 | 512, std::nullopt},
        {"Welcome", 640, std::nullopt},
        {"LoadingBrinefall", 0, "Brinefall"},
        {"Brinefall", 127, "LoadingSaltmere"},
        {"Brinefall", 1, "LoadingSaltmere"},
        {"Brinefall", 2, "PhysX"},
        {"Brinefall", 0, "PhysX"},
        {"LoadingSaltmere", 0, "Saltmere"},
        {"Saltmere", 127, "PhysX"},
        {"Saltmere", 0, "PhysX"},
        {"PhysX", 127, "Welcome"},
        {"PhysX", 0, "Welcome"},
        {"welcome", 127, std::nullopt},
        {"Welcome2", 127, std::nullopt},
        {"Test", 127, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active + " with load type " + std::to_string(c.loadType));
        Activate(c.active);
        SceneSettings::LoadType = c.loadType;
        const auto next = SceneSettings::GetNextSceneName();
        EXPECT_EQ(next ? std::optional<std::string>(*next) : std::nullopt, c.next);
    }
}

TEST_F(SceneSettingsTest, ChangeQualitySelectsTheFirstLevelOfThatName) {
    QualitySettings::SetLevels(
        {{"Default", {}}, {"Brinefall", {}}, {"Saltmere", {}}, {"Brinefall", {}}});
    // Starts at a level that is neither Brinefall entry, so selecting index 1 is a real change and
    // the listener hears it.
    QualitySettings::SetQualityLevel(2);
    std::vector<std::pair<std::string, bool>> switches;
    const int listener =
        QualitySettings::AddChangeListener([&](const QualityLevel& level, bool expensive) {
            switches.emplace_back(level.name, expensive);
        });

    SceneSettings::ChangeQuality("Brinefall");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    SceneSettings::ChangeQuality("brinefall");
    SceneSettings::ChangeQuality("Missing");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // One entry shows that the two unmatched names caused no switch at all, not even to the level
    // already set.
    EXPECT_EQ(switches, (std::vector<std::pair<std::string, bool>>{{"Brinefall", true}}));
    // The listener holds a reference to the local vector, so it must go before the test returns.
    QualitySettings::RemoveChangeListener(listener);
}

}  // namespace
}  // namespace lumo::test
