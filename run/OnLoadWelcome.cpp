/*
 * Sets up a run and starts its scene chain. Awake sets the frame rate and turns logging on; Start
 * then fixes the resolution, works out the score file and, on Android, loads it and asks the host
 * for the load type. LoadScene acts on nextSceneName, so Start and OnClickStart both settle
 * LoadType first, then the name, and only then start the task.
 */
#include "run/OnLoadWelcome.h"

#include <cstdint>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/AndroidActivity.h"
#include "run/Benchmark.h"
#include "run/DebugLog.h"
#include "run/RestoreScreenAndQuit.h"
#include "run/ScoreFilePath.h"
#include "run/SceneSettings.h"
#include "run/WelcomeResultText.h"

using Kestrum::Benchmark::AndroidActivity;
using Kestrum::Benchmark::DebugLog;
using Kestrum::Benchmark::SceneSettings;

namespace {

constexpr std::string_view BUTTON_START = "ButtonStart";
constexpr std::string_view BUTTON_EXIT = "ButtonExit";

// The check comes before the dereference, so callers get a reference and need no null test of
// their own.
lumo::GameObject& FindObject(std::string_view name) {
    lumo::GameObject* object = lumo::GameObject::Find(name);
    LUMO_CHECK(object,
               "OnLoadWelcome: the welcome scene has no object \"" + std::string(name) + "\"");
    return *object;
}

// Turns the view into an owned string, the type nextSceneName holds.
std::optional<std::string> NextScene() {
    const auto next = SceneSettings::GetNextSceneName();
    return next ? std::optional<std::string>(*next) : std::nullopt;
}

}  // namespace

void OnLoadWelcome::Describe(lumo::BehaviourType& type) {
    type.SetErrorPolicy(lumo::ErrorPolicy::EndRun);
    // Registers the handlers under the names by which messages reach them; a renamed method must
    // keep its string here.
    type.Message<&OnLoadWelcome::OnClickStart>("OnClickStart");
    type.Message<&OnLoadWelcome::OnClickExit>("OnClickExit");
    type.Message<&OnLoadWelcome::ShowResult>("ShowResult");
}

void OnLoadWelcome::Awake() {
    lumo::Application::SetTargetFrameRate(20);
    lumo::Application::SetSleepTimeout(lumo::SleepTimeout::SystemSetting);
    // Everything up to the host's verdict on debugging is logged.
    DebugLog::enable(true);
}

void OnLoadWelcome::Start() {
    lumo::Settings::SetInt("ScreenWidth", lumo::Screen::Width());
    lumo::Settings::SetInt("ScreenHeight", lumo::Screen::Height());
    lumo::Settings::Save();
    lumo::Screen::SetResolution(FIXED_SCREEN_WIDTH, FIXED_SCREEN_HEIGHT, true);
    lumo::Log::Info("####-## start");

    AndroidActivity activity;
    const std::string scoreFile = Kestrum::Benchmark::ScoreFilePath(activity);
    if (lumo::Application::Platform() == lumo::RuntimePlatform::Android) {
        Kestrum::Benchmark::Benchmark::Instance().LoadScore(scoreFile);

        int32_t loadType = SceneSettings::LOADTYPE_ALL;
        // LoadType is replaced only when the call succeeds. A host value of 514 (2 + 512) hides
        // both buttons below and, from the welcome scene, leads to LoadingBrinefall.
        if (activity.Call("getLoadType", loadType)) SceneSettings::LoadType = loadType;
        if ((loadType & SceneSettings::LOADTYPE_AUTORUN) != 0) {
            FindObject(BUTTON_START).SetActive(false);
            FindObject(BUTTON_EXIT).SetActive(false);
        }
    }
    // Off Android this tests the LoadType already set; the default 127 lacks the bits 128, 256 and
    // 512, so it neither resets scores nor keeps logging on.
    if ((SceneSettings::LoadType & SceneSettings::LOADTYPE_RESET_SCORE) != 0)
        Kestrum::Benchmark::Benchmark::Instance().ResetScoreFile(scoreFile);
    DebugLog::enable((SceneSettings::LoadType & SceneSettings::LOADTYPE_DEBUG) != 0);

    nextSceneName = NextScene();
    StartTask(LoadScene());
}

lumo::Task OnLoadWelcome::LoadScene() {
    if (!nextSceneName) {
        co_await lumo::NextFrame{};
        co_return;
    }
    co_await lumo::WaitFor{lumo::Engine::Current().Scenes().LoadSceneAsync(*nextSceneName)};
}

void OnLoadWelcome::OnClickStart() {
    auto* button = FindObject(BUTTON_START).GetComponent<lumo::ui::Button>();
    LUMO_CHECK(button, "OnLoadWelcome: \"ButtonStart\" has no button");
    // Keeps a second click from starting a second load.
    button->interactable = false;
    // 127 replaces whatever the host chose, which also drops its reset, debug and autorun bits.
    SceneSettings::LoadType = SceneSettings::LOADTYPE_ALL;
    nextSceneName = NextScene();
    StartTask(LoadScene());
}

void OnLoadWelcome::OnClickExit() { Quit(); }

void OnLoadWelcome::ShowResult() {
    auto* label = FindObject("Debug Text").GetComponent<lumo::ui::Text>();
    LUMO_CHECK(label, "OnLoadWelcome: \"Debug Text\" has no text label");
    label->text = Kestrum::Benchmark::WelcomeResultText();
}

void OnLoadWelcome::Quit() { Kestrum::Benchmark::RestoreScreenAndQuit(); }
