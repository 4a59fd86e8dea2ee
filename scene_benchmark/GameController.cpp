/*
 * Drives the test through the field step, which SetCamera, Update and the path signal all read.
 * Start prepares the targets and the stepping lists, then Update carries the scene from the
 * on-screen phase to the off-screen one. StartOffSreenRendering hands over to a task, and Update
 * stays idle while the tiles are rendered. Once the step is OffScreenFinished, Update only watches
 * for Escape. An application pause ends the application in any step.
 */
#include "scene_benchmark/GameController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "run/RestoreScreenAndQuit.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/DeterministicRun.h"
#include "scene_benchmark/NTime.h"
#include "scene_benchmark/RunObserver.h"

namespace Kestrum::Benchmark {

namespace {

// On-screen frames this soon after the scene loaded are not averaged.
constexpr double WARM_UP_SECONDS = 3.0;

lumo::gfx::RenderTargetDesc OffScreenTarget(std::string name) {
    return {.width = GameController::OFF_SCREEN_WIDTH,
            .height = GameController::OFF_SCREEN_HEIGHT,
            .depthBits = 24,
            .name = std::move(name)};
}

}  // namespace

GameController::GameController()
    : particleExtentsInBrinefall{{"Leafs1", glm::vec3(1.912192f)},
                                 {"Leafs2", glm::vec3(1.912192f)},
                                 {"Leafs3", glm::vec3(3.0f)},
                                 {"Leafs4", glm::vec3(2.0f)},
                                 {"FireMobile", glm::vec3(0.15f)}} {}
GameController::~GameController() = default;

void GameController::Describe(lumo::BehaviourType& type) {
    type.SetErrorPolicy(lumo::ErrorPolicy::EndRun);
    type.Message<&GameController::OnCameraEndPath>("OnCameraEndPath");
}

void GameController::Awake() {
    lumo::Application::SetTargetFrameRate(ON_SCREEN_FRAMERATE);
    if (DeterministicRun::IsOn()) lumo::Random::InitState(DeterministicRun::RANDOM_SEED);
}

// The order matters: SetCamera at the end uses the main camera and walks the lists that
// CollectPlayers fills, and its off-screen branch needs sceneName and targetRT.
void GameController::Start() {
    mainCamera = lumo::Camera::Main();
    LUMO_CHECK(mainCamera, "GameController: the scene has no main camera");
    renderPath = mainCamera->ActualRenderingPath();
    sceneName = std::string(lumo::Engine::Current().Scenes().ActiveSceneName());
    step = TestingStep::OnScreenStarting;
    tileWidth = 384.0f;
    tileHeight = 216.0f;
    targetRT = std::make_unique<lumo::gfx::RenderTarget>(OffScreenTarget("targetRT"));
    offScreenRT = std::make_unique<lumo::gfx::RenderTarget>(OffScreenTarget("offScreenRT"));
    item.offScreenWidth = OFF_SCREEN_WIDTH;
    item.offScreenHeight = OFF_SCREEN_HEIGHT;
    BuildHookTable();
    CollectPlayers();
    SetCamera();
    lumo::Log::Info("***** SceneName = " + sceneName);
    lumo::Log::Info(std::string("***** SystemInfo.supportsComputeShaders = ") +
                    (lumo::gfx::GetDeviceInfo().supportsComputeShaders ? "True" : "False"));
}

// Applies the set-up that belongs to the current step, so step must be changed before the call.
// The second camera is optional and is left out when null.
void GameController::SetCamera() {
    switch (step) {
        case TestingStep::OnScreenStarting:
        case TestingStep::OnScreenRendering:
            if (offScreenCamera) offScreenCamera->SetEnabled(false);
            // The flag is static and outlives the scene, so the Start of the next 3D scene clears
            // here what the tiles of the last one had set.
            NTime::isManualTick = false;
            HandPlayersToStepping(false);
            mainCamera->SetEnabled(true);
            mainCamera->targetTexture = nullptr;
            lumo::Application::SetTargetFrameRate(ON_SCREEN_FRAMERATE);
            break;
        case TestingStep::OffScreenStarting:
        case TestingStep::OffScreenRendering:
            if (sceneName == SceneSettings::SCENE_SALTMERE) {
                mainCamera->GetTransform().SetPosition(SALTMERE_OFF_SCREEN_EYE);
                // The quaternion constructor takes w first, so this is the identity rotation.
                mainCamera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            if (offScreenCamera) offScreenCamera->SetEnabled(true);
            NTime::isManualTick = true;
            HandPlayersToStepping(true);
            // Disabled so that the engine does not draw this camera in its own frame as well; the
            // tiles render it explicitly into targetRT.
            mainCamera->SetEnabled(false);
            mainCamera->targetTexture = targetRT.get();
            break;
        case TestingStep::OffScreenFinished:
            mainCamera->targetTexture = nullptr;
            lumo::Application::SetTargetFrameRate(ON_SCREEN_FRAMERATE);
            break;
    }
}

void GameController::Update() {
    switch (step) {
        case TestingStep::OnScreenStarting:
            profiler.Reset();
            if (DeterministicRun::IsOn()) {
                step = TestingStep::OffScreenStarting;  // no flight: the path starts in the tiles
                break;
            }
            step = TestingStep::OnScreenRendering;
            RunObserver::Current().PhaseStarted(sceneName, RunObserver::Phase::OnScreen);
            break;
        case TestingStep::OnScreenRendering:
            // Together with StartRendering at the end of this case, this encloses everything
            // between two Updates, so the time reported to the observer covers a whole frame and
            // not just the work done here.
            profiler.StopRendering();
            // Saltmere's flight is cut off after 25 seconds or ends with the path signal,
            // whichever comes first. Brinefall has no limit here and leaves this step through
            // OnCameraEndPath.
            if (profiler.GetElapsedTime() > ON_SCREEN_RENDERING_DURATION &&
                sceneName == SceneSettings::SCENE_SALTMERE) {
                step = TestingStep::OffScreenStarting;
            } else if (lumo::Time::TimeSinceSceneLoad() > WARM_UP_SECONDS) {
                // This is the mean of the single frame rates, not frames divided by time. At a
                // time scale of 1, frames of 0.01 s and 0.04 s count as 100 and 25 and average
                // 62.5, although two frames in 0.05 s would be 40.
                accum += lumo::Time::TimeScale() / lumo::Time::DeltaTime();
                item.onScreenFrames += 1;
                item.onScreenFPS = accum / static_cast<float>(item.onScreenFrames);
                RunObserver::Current().OnScreenFrame(profiler.GetRenderingTime());
            }
            profiler.StartRendering();
            break;
        case TestingStep::OffScreenStarting:
            profiler.StopRendering();
            // Read before the off-screen phase begins, so the duration covers the on-screen phase
            // alone.
            item.onScreenDuration = static_cast<int32_t>(profiler.GetElapsedTime());
            StartOffSreenRendering();
            break;
        case TestingStep::OffScreenRendering: break;
        case TestingStep::OffScreenFinished:
            if (lumo::Input::GetKey(lumo::KeyCode::Escape)) Quit();
            break;
    }
}

void GameController::OnCameraEndPath() {
    // A signal that comes after Saltmere's time limit has already ended the flight is ignored;
    // without the check it would set the step back and start a second tile task.
    if (step == TestingStep::OnScreenRendering) step = TestingStep::OffScreenStarting;
}

void GameController::StartOffSreenRendering() {
    // The step moves on at once, so a further call returns here and only one task is started per
    // off-screen phase.
    if (step != TestingStep::OffScreenStarting) return;
    step = TestingStep::OffScreenRendering;
    RunObserver::Current().PhaseStarted(sceneName, RunObserver::Phase::OffScreen);
    SetCamera();
    StartTask(DoOffScreenRendering());
}

void GameController::OnApplicationPause(bool pauseStatus) {
    // Only going into the pause counts; the call on resuming does nothing.
    if (pauseStatus) Quit();
}

void GameController::Quit() { RestoreScreenAndQuit(); }

// The next scene is looked up after the delay, so it follows the load type and active scene of
// that moment. At the end of the chain the task waits one more frame and finishes without loading,
// which keeps the current scene.
lumo::Task GameController::LoadScene(double delaySeconds) {
    co_await lumo::WaitForSeconds{delaySeconds};
    const auto next = SceneSettings::GetNextSceneName();
    if (!next) {
        co_await lumo::NextFrame{};
        co_return;
    }
    co_await lumo::WaitFor{lumo::Engine::Current().Scenes().LoadSceneAsync(*next)};
}

}  // namespace Kestrum::Benchmark
