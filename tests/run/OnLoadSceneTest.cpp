/*
 * Checks the controller of the loading scenes: it picks the quality level, starts the load of the
 * scene that follows and moves a progress bar, and on a pause it restores the display and quits.
 * The fixture registers three loading scenes that share one builder, and two target scenes whose
 * number of empty steps sets how long a load lasts. A test sets maxValue and the step counts
 * first, then enters a loading scene, which builds a fresh bar and controller, and samples the
 * bar's fill frame by frame until the active scene changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Quality.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "run/OnLoadScene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace lumo::test {
namespace {

// Loads long enough that their progress reads 0 for the whole test.
constexpr int ENDLESS_LOAD_STEPS = 100000;

class OnLoadSceneTest : public EngineFixture {
protected:
    // RunState is a member, so its reset of the quality settings is over before this body sets the
    // levels. Their order gives the indexes the tests expect: Default 0, Brinefall 1, Saltmere 2.
    OnLoadSceneTest() {
        QualitySettings::SetLevels({{"Default", {}}, {"Brinefall", {}}, {"Saltmere", {}}});
        for (const char* loading : {"LoadingBrinefall", "LoadingSaltmere", "LoadingOther"}) {
            engine->Scenes().Register(loading, [this](SceneContent& content) {
                content.Step([this](Scene& scene) { Build(scene); });
            });
        }
        SetLoadSteps("Brinefall", ENDLESS_LOAD_STEPS);
        SetLoadSteps("Saltmere", ENDLESS_LOAD_STEPS);
    }

    // Runs at each load of a loading scene, so bar points into the latest one, and a change of
    // maxValue counts only if made before Enter.
    void Build(Scene& scene) {
        bar = &scene.CreateObject("Progress Bar").AddComponent<ui::Image>();
        bar->fillAmount = 0.0f;
        scene.CreateObject("Controller").AddComponent<OnLoadScene>().progressMaxValue = maxValue;
    }

    void SetLoadSteps(const std::string& scene, int steps) {
        engine->Scenes().Register(scene, [steps](SceneContent& content) {
            for (int i = 0; i < steps; ++i) content.Step([](Scene&) {});
        });
    }

    // A failed ASSERT leaves this helper alone; the calling test goes on.
    void Enter(const std::string& loading) {
        engine->Scenes().LoadSceneAsync(loading);
        RunFrames(1);
        ASSERT_EQ(engine->Scenes().ActiveSceneName(), loading);
    }

    // The bar's fill after each of that many frames, while the loading scene lasts.
    std::vector<float> FillsOver(int frames) {
        std::vector<float> fills;
        const std::string loading(engine->Scenes().ActiveSceneName());
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            // Checked before bar is read, because the bar belongs to the loading scene. A scene
            // change therefore shortens the result.
            if (engine->Scenes().ActiveSceneName() != loading) break;
            fills.push_back(bar->fillAmount);
        }
        return fills;
    }

    // Drops consecutive repeats only, so a bar that moved back would still show: 0, 0, 0.01, 0
    // gives 0, 0.01, 0.
    static std::vector<float> Distinct(const std::vector<float>& fills) {
        std::vector<float> values;
        for (float fill : fills)
            if (values.empty() || values.back() != fill) values.push_back(fill);
        return values;
    }

    // The vectors are compared exactly, so each value is a single division by 100 and not a sum of
    // 0.01 steps, which would gather rounding errors.
    static std::vector<float> Percentages(int from, int to) {
        std::vector<float> values;
        for (int percent = from; percent <= to; ++percent)
            values.push_back(static_cast<float>(percent) / 100.0f);
        return values;
    }

    RunState run;
    ui::Image* bar = nullptr;
    int maxValue = 100;
};

TEST_F(OnLoadSceneTest, SelectsTheQualityOfTheComingTest) {
    struct Case {
        std::string loading;
        int level;
    };
    for (const Case& c :
         {Case{"LoadingBrinefall", 1}, Case{"LoadingSaltmere", 2}, Case{"LoadingOther", 0}}) {
        SCOPED_TRACE(c.loading);
        // Without this, LoadingOther would start from level 2, left by LoadingSaltmere, and could
        // not show that it selects nothing.
        QualitySettings::SetQualityLevel(0);
        Enter(c.loading);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(Application::TargetFrameRate(), 20);
        EXPECT_EQ(Application::GetSleepTimeout(), SleepTimeout::NeverSleep);
    }
}

TEST_F(OnLoadSceneTest, WithoutANextSceneTheLoadingSceneStaysAndTheBarIsLeftAlone) {
    Enter("LoadingOther");
    EXPECT_EQ(Distinct(FillsOver(100)), std::vector<float>{0.0f});
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "LoadingOther");
}

struct CreepCase {
    int maxValue;
    int lastPercent;  // two short of the scale, and the fill is still a percentage
};

class OnLoadSceneCreepTest : public OnLoadSceneTest,
                             public ::testing::WithParamInterface<CreepCase> {};

TEST_P(OnLoadSceneCreepTest, WhileTheLoadShowsNoProgressTheBarCreepsOneUnitPerTenthOfASecond) {
    maxValue = GetParam().maxValue;
    Enter("LoadingBrinefall");
    // 700 frames of 0.02 s make 14 s, more than the 9.8 s that 98 units need, so the bar is also
    // seen resting at its limit.
    const std::vector<float> fills = FillsOver(700);
    ASSERT_EQ(fills.size(), 700u);
    std::vector<float> expected = Percentages(1, GetParam().lastPercent);
    expected.insert(expected.begin(), 0.0f);
    EXPECT_EQ(Distinct(fills), expected);
    std::vector<std::size_t> changes;
    for (std::size_t i = 1; i < fills.size(); ++i)
        if (fills[i] != fills[i - 1]) changes.push_back(i);
    // Starts at the second change: the wait before the first one is not checked.
    for (std::size_t k = 1; k < changes.size(); ++k)
        EXPECT_EQ(changes[k] - changes[k - 1], 5u) << "0.1 s is five frames of 0.02 s";
}

INSTANTIATE_TEST_SUITE_P(Scales, OnLoadSceneCreepTest,
                         ::testing::Values(CreepCase{100, 98}, CreepCase{50, 48}));

TEST_F(OnLoadSceneTest, TheBarLeapsToTheRealProgressWhenThatIsFurther) {
    // At half speed 0.1 s of scaled time spans ten frames, so an eleven-step load reads 10/11
    // at the bar's second update.
    Time::SetTimeScale(0.5f);
    // 10/11 is 0.909, which the bar shows as the whole percentage 0.90.
    SetLoadSteps("Brinefall", 11);
    Enter("LoadingBrinefall");
    EXPECT_EQ(Distinct(FillsOver(100)), (std::vector<float>{0.0f, 0.01f, 0.90f}));
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Brinefall");
}

TEST_F(OnLoadSceneTest, TheLoadingTaskEndsWithItsSceneWhenTheLoadCompletes) {
    SetLoadSteps("Brinefall", 1);
    LogCapture log;
    Enter("LoadingBrinefall");
    EXPECT_EQ(Distinct(FillsOver(10)), (std::vector<float>{0.0f, 0.01f}));
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Brinefall");
    // Frames after the switch give a task that outlived its scene the chance to log an error.
    RunFrames(10);
    EXPECT_TRUE(log.Texts(LogChannel::Error).empty());
}

TEST_F(OnLoadSceneTest, PausingQuitsWithTheStoredResolutionAndAResumeIsNotSeen) {
    Settings::SetInt("scree_width", 1024);
    Settings::SetInt("scree_height", 600);
    Enter("LoadingSaltmere");
    RunFrames(20);

    engine->SetApplicationPaused(true);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::TargetFrameRate(), 0);
    EXPECT_EQ(Application::GetSleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::LastResolutionRequest(), (ResolutionRequest{1024, 600, true}));

    // Wipes what the pause requested, so anything the resume asked for would stand out.
    Application::ResetForTests();
    engine->SetApplicationPaused(false);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_FALSE(Screen::LastResolutionRequest().has_value());
}

}  // namespace
}  // namespace lumo::test
