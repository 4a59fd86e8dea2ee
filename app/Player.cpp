#include "app/Player.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Quality.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderTargetPool.h"
#include "engine/host/HostActivity.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRenderer.h"
#include "app/CubemapRecording.h"
#include "app/DesktopHost.h"
#include "app/DeviceProfile.h"
#include "app/FrameSystems.h"
#include "app/OutputPaths.h"
#include "app/ResultsScreen.h"
#include "app/history/RunComparison.h"
#include "app/history/RunHistory.h"
#include "app/RunDevice.h"
#include "app/RunReporting.h"
#include "app/StopSignals.h"
#include "app/TestNames.h"
#include "app/TestOverlay.h"
#include "app/WindowInput.h"
#include "app/Validation.h"
#include "run/OnLoadWelcome.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/DeterministicRun.h"
#include "scenes/QualityLevels.h"
#include "scenes/Scenes.h"

namespace lumo::player {
namespace {

// Step 1 of the frame: quit, pause and resume, input state. Closing the window ends the run as a
// pause does: the active scene's own quitting path runs first.
void ApplyEvents(const gfx::WindowEvents& events, Engine& engine) {
    if (events.quitRequested) {
        engine.SetApplicationPaused(true);
        Application::Quit();
    }
    if (events.focusLost || events.minimised) engine.SetApplicationPaused(true);
    if (events.focusGained || events.restored) engine.SetApplicationPaused(false);
    FeedInput(events);
}

void WriteScreenshot(gfx::GraphicsContext& context, const std::string& path) {
    const int width = context.ScreenWidth();
    const int height = context.ScreenHeight();
    // The cast comes first so that the product is computed in size_t. A 32768 x 16384 image needs
    // 2147483648 bytes, one more than a 32-bit int can hold.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    context.ReadScreenPixels(pixels);
    gfx::WritePng(path, pixels, width, height);
}

// The welcome scene decided to stay, and nobody can press Start: headless, or buttons hidden.
bool NothingToRun(bool headless, std::vector<OnLoadWelcome*>& scratch) {
    using Kestrum::Benchmark::SceneSettings;
    if (Engine::Current().Scenes().ActiveSceneName() != SceneSettings::SCENE_WELCOME) return false;
    // The caller keeps this vector between frames, so its storage is reused.
    scratch.clear();
    Engine::FindObjectsOfType(scratch, false);
    // An empty list means there is no welcome object to ask, which does not count as staying.
    const bool stays = !scratch.empty() && !scratch.front()->nextSceneName;
    return stays && (headless || (SceneSettings::LoadType & SceneSettings::LOADTYPE_AUTORUN));
}

// Seconds as a person gave them: 0.05, 30.
std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// How long an automatic windowed run shows its results before it leaves.
constexpr double AUTOMATIC_RESULTS_SECONDS = 4.0;

// Takes the profile's members for the device information; false (said why) when it cannot.
bool PoseAsProfile(const std::string& path) {
    constexpr std::size_t MAX_PROFILE_BYTES = 64 * 1024;
    try {
        const std::optional<std::string> text = ReadRegularFile(path, MAX_PROFILE_BYTES);
        if (!text) throw DeviceProfileError("no such file");
        gfx::SetDeviceOverride(ApplyDeviceProfile(*text, gfx::GetDeviceInfo()));
    } catch (const std::exception& error) {
        Log::Error("lumo3d: --device-profile " + path + ": " + error.what());
        return false;
    }
    Log::Info("lumo3d: deciding as " + GpuText(gfx::GetDeviceInfo()) + " (device profile)");
    return true;
}

}  // namespace

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

int Player::Run() {
    // A run to compare with is read before the run, so that a wrong one fails at once.
    std::optional<ComparisonBase> comparison;
    if (!options.compare.empty()) {
        try {
            comparison =
                LoadComparisonBase(options.compare, HistoryPath(Application::PersistentDataPath()));
        } catch (const std::exception& error) {
            Log::Error("lumo3d: --compare " + options.compare + ": " + error.what());
            return EXIT_USAGE;
        }
    }
    const bool headless = options.display == DisplayMode::Headless ||
                          (options.display == DisplayMode::Auto && !HasDisplay());
    if (options.display == DisplayMode::Window && !HasDisplay()) {
        Log::Error("lumo3d: no display: use --headless");
        return EXIT_FAILURE_RUNTIME;
    }
    if (const std::string problem = OutputPathProblem(options, Application::PersistentDataPath());
        !problem.empty()) {
        Log::Error("lumo3d: " + problem);
        return EXIT_USAGE;
    }
    for (const std::string& folder : OutputFolders(options, Application::PersistentDataPath()))
        RemoveLeftoverTemporaries(folder);
    const StopSignals stopSignals;
    std::string stopReason;  // why the run was stopped from outside; empty: it was not

    std::unique_ptr<gfx::GraphicsContext> context = gfx::GraphicsContext::Create(
        {headless, options.screenWidth, options.screenHeight, "lumo3d"});
    Screen::SetCurrentSize(context->ScreenWidth(), context->ScreenHeight());
    Screen::SetResolutionHandler([&context](const ResolutionRequest& request) {
        context->SetResolution(
            {request.width, request.height, request.fullscreen, request.preferredRefreshRate});
        Screen::SetCurrentSize(context->ScreenWidth(), context->ScreenHeight());
    });
    if (!options.screenshotPath.empty()) context->KeepPresentedFrames(true);
    context->SetAntiAliasing(QualitySettings::Current().antiAliasing);
    const int qualityListener = QualitySettings::AddChangeListener(
        [&context](const QualityLevel& level, bool applyExpensiveChanges) {
            if (applyExpensiveChanges) context->SetAntiAliasing(level.settings.antiAliasing);
        });
    const int poolReleaser = Application::AddUnusedAssetsReleaser(gfx::RenderTargetPool::Clear);

    RunDevice device{gfx::GetDeviceInfo(), std::nullopt};
    Log::Info("lumo3d: " + GpuText(device.measuredOn));
    if (!options.deviceProfile.empty() && !PoseAsProfile(options.deviceProfile)) {
        Application::RemoveUnusedAssetsReleaser(poolReleaser);
        QualitySettings::RemoveChangeListener(qualityListener);
        Screen::SetResolutionHandler({});
        return EXIT_USAGE;
    }
    if (!options.deviceProfile.empty()) device.posedAs = gfx::GetDeviceInfo();

    using Kestrum::Benchmark::SceneSettings;
    if (options.loadType) SceneSettings::LoadType = *options.loadType;
    DesktopHost desktopHost(Application::PersistentDataPath(), options.loadType);
    // In a window the run ends on screen, as on a phone; an automatic run leaves by itself.
    const bool endsOnScreen = !headless;
    const bool automatic = (SceneSettings::LoadType & SceneSettings::LOADTYPE_AUTORUN) != 0;
    if (endsOnScreen) desktopHost.KeepRunningWhenFinished();
    desktopHost.SetRounds(options.repeat);
    host::PlayerClass::SetCurrentActivity(&desktopHost);
    scenes::InstallQualityLevels();
    // A scene on its own runs as in the chain, at the level its loading scene selects.
    if (const auto level = scenes::ChainQualityLevel(options.scene))
        SceneSettings::ChangeQuality(*level);
    // The validation pass says what it compared itself: the progress follows measured tests.
    options.quiet = options.quiet || options.validate;
    RunReporting reporting(options, Application::PersistentDataPath(), LUMO_VERSION,
                           std::move(device), runLog);
    if (comparison) reporting.CompareWith(std::move(*comparison));
    reporting.MeasureMachineBefore();
    std::string endReason;  // empty: the run ended normally
    // It observes the run in the recorder's place: nothing is measured.
    std::optional<ValidationPass> validation;
    if (options.validate)
        validation.emplace(options.goldenDir.empty()
                               ? Application::StreamingAssetsPath() + "/golden"
                               : options.goldenDir,
                           options.writeGolden);

    RealFrameClock clock;
    // The validation pass steps the engine's frames by a fixed time; they are not paced.
    SteppedClock fixedFrames(Kestrum::Benchmark::DeterministicRun::FRAME_SECONDS);
    int exitCode = EXIT_OK;
    FramePacer pacer(clock, [](double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    });
    {
        Engine engine(validation ? static_cast<FrameClock&>(fixedFrames) : clock);
        // A person at a window hears the run; headless or muted, the mix keeps time unheard.
        FrameSystems systems(
            engine, headless || options.mute ? AudioOutput::Loopback : AudioOutput::Speakers);
        ui::InstallOverlay(systems.renderer);
        // Only a person at a window reads it; a headless run's frames stay as they were.
        std::optional<TestOverlay> overlay;
        if (!headless) overlay.emplace();
        scenes::RegisterAll(engine.Scenes());
        const std::string firstScene = validation ? std::string(ValidationPass::FIRST_SCENE)
                                       : options.scene.empty()
                                           ? std::string(SceneSettings::SCENE_WELCOME)
                                           : options.scene;
        if (!engine.Scenes().IsRegistered(firstScene)) {
            Log::Error("lumo3d: --scene: there is no scene named '" + firstScene + "'");
            exitCode = EXIT_USAGE;
        } else {
            engine.Scenes().LoadSceneAsync(firstScene);
        }
        std::optional<double> resultsShownAt;
        // Headless, a scene loaded on its own ends the run when its test has moved on.
        const bool endsWithItsScene = !options.scene.empty() && headless;
        // The demo has no end of its own: its time-out ends it as a person would.
        const bool runsUntilStopped = options.scene == scenes::SCENE_DEMO;
        bool sceneShown = false;
        bool cubemapSceneUp = false;  // at the end of the last frame

        gfx::WindowEvents events;
        std::vector<OnLoadWelcome*> welcome;
        while (exitCode == EXIT_OK && !Application::IsQuitRequested()) {
            if (const std::string signal = stopSignals.Received(); !signal.empty()) {
                engine.SetApplicationPaused(true);  // ends the run as a pause does
                stopReason = "the run was stopped by " + signal;
                break;
            }
            if (options.timeoutSeconds && clock.NowSeconds() > *options.timeoutSeconds &&
                runsUntilStopped) {
                Log::Info("lumo3d: the demo ran for " + SecondsText(*options.timeoutSeconds) +
                          " s");
                break;
            }
            if (options.timeoutSeconds && clock.NowSeconds() > *options.timeoutSeconds) {
                const std::string scene(SceneLabel(engine.Scenes().ActiveSceneName()));
                Log::Error("lumo3d: the run did not end within " +
                           SecondsText(*options.timeoutSeconds) + " s (in " + scene + ")");
                exitCode = EXIT_TIMEOUT;
                endReason = "the run did not end within the timeout (in " + scene + ")";
                break;
            }
            Input::BeginFrame();
            events.BeginPoll();
            context->PollEvents(events);
            Screen::SetCurrentSize(context->ScreenWidth(), context->ScreenHeight());  // resizes
            ApplyEvents(events, engine);
            if (events.quitRequested) stopReason = "the window was closed";
            if (Application::IsQuitRequested() || engine.RunFailure()) break;
            engine.Frame();
            if (engine.RunFailure()) break;
            if (overlay) {
                overlay->Update(reporting.Recorder());
                overlay->Draw();
            }
            context->Present();
            reporting.Frame(clock.NowSeconds(), engine.Scenes(), desktopHost.Round());
            if (validation && validation->Complete()) break;
            // Recorded once the scene has stood through a frame of its own, then the player ends.
            const bool cubemapSceneWasUp = cubemapSceneUp;
            cubemapSceneUp = engine.Scenes().ActiveSceneName() == CUBEMAP_SCENE;
            if (!options.saveCubemapPath.empty() && cubemapSceneWasUp && cubemapSceneUp) {
                try {
                    SaveProbeCubemap(*engine.Scenes().ActiveScene(), options.saveCubemapPath);
                    Log::Info("lumo3d: saved the cubemap of '" + std::string(CUBEMAP_PROBE) +
                              "' to " + options.saveCubemapPath);
                } catch (const std::exception& error) {
                    Log::Error("lumo3d: --save-cubemap " + options.saveCubemapPath + ": " +
                               error.what());
                    exitCode = EXIT_FAILURE_RUNTIME;
                }
                break;
            }
            if (desktopHost.RoundEnded()) {
                // The chain again from the welcome scene; what was measured stays.
                desktopHost.StartNextRound();
                engine.Scenes().LoadSceneAsync(SceneSettings::SCENE_WELCOME);
            }
            if (desktopHost.Finished() && !resultsShownAt) {
                RegisterResultsScreen(engine.Scenes(), reporting.Tests(), reporting.Device());
                engine.Scenes().LoadSceneAsync(RESULTS_SCREEN);
                resultsShownAt = clock.NowSeconds();
            }
            if (resultsShownAt &&
                (Input::GetKeyDown(KeyCode::Escape) ||
                 (automatic && clock.NowSeconds() - *resultsShownAt > AUTOMATIC_RESULTS_SECONDS)))
                break;
            if (endsWithItsScene) {
                const bool showing = engine.Scenes().ActiveSceneName() == options.scene;
                if (sceneShown && !showing) {
                    Log::Info("lumo3d: scene '" + options.scene + "' has ended");
                    break;
                }
                sceneShown = sceneShown || showing;
            }
            if (NothingToRun(headless, welcome)) {
                Log::Error("lumo3d: load type " + std::to_string(SceneSettings::LoadType) +
                           " selects no test: the welcome scene stays");
                exitCode = EXIT_NOTHING_TO_RUN;
                endReason = "the load type selects no test";
                break;
            }
            if (Application::IsQuitRequested()) break;
            if (!validation) pacer.Pace(Application::EffectiveFrameRate());
        }
        if (engine.RunFailure()) {
            Log::Error("lumo3d: " + *engine.RunFailure());
            exitCode = EXIT_FAILURE_RUNTIME;
            endReason = "engine error: " + *engine.RunFailure();
        } else if (exitCode == EXIT_OK && !desktopHost.Finished() && !stopReason.empty()) {
            endReason = stopReason;
        } else if (exitCode == EXIT_OK && !desktopHost.Finished() && options.scene.empty() &&
                   !validation) {
            // Quit before the host took over: a pause, Escape or the Exit button.
            endReason = "the run was left before it finished";
        }
    }
    host::PlayerClass::SetCurrentActivity(nullptr);
    gfx::SetDeviceOverride(std::nullopt);
    Screen::SetResolutionHandler({});
    Application::RemoveUnusedAssetsReleaser(poolReleaser);
    QualitySettings::RemoveChangeListener(qualityListener);
    if (validation && exitCode != EXIT_USAGE) {
        ValidationResult result = validation->Finish(stdout);
        if (exitCode == EXIT_OK && !result.AllValid()) exitCode = EXIT_INVALID;
        reporting.SetValidation(std::move(result));
    }
    if (!options.screenshotPath.empty()) WriteScreenshot(*context, options.screenshotPath);
    // A recording or the demo measures nothing: it leaves no results.
    if (exitCode != EXIT_USAGE && options.saveCubemapPath.empty() &&
        options.scene != scenes::SCENE_DEMO)
        reporting.End(endReason);
    return exitCode;
}

}  // namespace lumo::player
