/*
 * Moves a run from a loading scene into its test scene. Start finds the bar and sets the quality
 * before it starts the LoadScene task, which asks SceneSettings for the next scene, begins the
 * load and redraws the bar every tenth of a second until the load is done. The task uses
 * progressBar without a check of its own, so it must not start earlier.
 */
#include "run/OnLoadScene.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "run/RestoreScreenAndQuit.h"
#include "run/SceneSettings.h"

using Kestrum::Benchmark::SceneSettings;

namespace {

constexpr double PROGRESS_STEP_SECONDS = 0.1;

}  // namespace

void OnLoadScene::Describe(lumo::BehaviourType& type) {
    type.SetErrorPolicy(lumo::ErrorPolicy::EndRun);
}

void OnLoadScene::Awake() {
    lumo::Application::SetTargetFrameRate(20);
    // A load gets no touches that would keep the screen awake.
    lumo::Application::SetSleepTimeout(lumo::SleepTimeout::NeverSleep);
}

void OnLoadScene::Start() {
    lumo::GameObject* bar = lumo::GameObject::Find("Progress Bar");
    progressBar = bar ? bar->GetComponent<lumo::ui::Image>() : nullptr;
    LUMO_CHECK(progressBar, "OnLoadScene: the loading scene has no image \"Progress Bar\"");
    // A scene with any other name keeps the current quality level.
    const std::string_view scene = lumo::Engine::Current().Scenes().ActiveSceneName();
    if (scene == SceneSettings::SCENE_LOADINGBRINEFALL)
        SceneSettings::ChangeQuality(SceneSettings::QUALITY_BRINEFALL);
    else if (scene == SceneSettings::SCENE_LOADINGSALTMERE)
        SceneSettings::ChangeQuality(SceneSettings::QUALITY_SALTMERE);
    StartTask(LoadScene());
}

lumo::Task OnLoadScene::LoadScene() {
    co_await lumo::WaitForSeconds{PROGRESS_STEP_SECONDS};
    const auto next = SceneSettings::GetNextSceneName();
    if (!next) {
        co_await lumo::NextFrame{};
        co_return;
    }
    operation = lumo::Engine::Current().Scenes().LoadSceneAsync(*next);
    displayProgress = 0;
    // The bar creeps on by one unit up to two short of the scale, and leaps to the real
    // progress whenever that is further; it never moves back.
    while (!operation.IsDone()) {
        const int32_t maximum = progressMaxValue;
        const auto target = static_cast<int32_t>(operation.Progress() * maximum);
        // With a scale of 100, a display at 10 creeps to 11; if the load reports 0.5, the target
        // 50 wins. Without further progress the creep stops at 98.
        const int32_t step = displayProgress < maximum - 2 ? displayProgress + 1 : displayProgress;
        displayProgress = std::max(step, target);
        progressBar->fillAmount = static_cast<float>(displayProgress) / 100.0f;
        co_await lumo::WaitForSeconds{PROGRESS_STEP_SECONDS};
    }
    co_await lumo::WaitFor{operation};
}

void OnLoadScene::OnApplicationPause(bool paused) {
    if (paused) Kestrum::Benchmark::RestoreScreenAndQuit();
}
