/*
 * Runs the image-test scene: Start launches one of two tasks, one that measures the effects and
 * one that records zeros. Both walk the same table of tests for names, progress targets and score
 * slots, and both end in Finish. A task and Update meet only in maxProgress: the task raises the
 * target and Update moves the bar towards it. While measuring, a MeasuredLoop decides when to
 * pause and the task does the waiting.
 */
#include "image_tests/OnTestPhysX.h"

#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Pictures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "image_tests/MeasuredEffect.h"
#include "image_tests/MeasuredLoop.h"
#include "image_tests/effects/BlurEffectCompute.h"
#include "image_tests/effects/BlurEffectFragment.h"
#include "image_tests/effects/FishEyeEffectCompute.h"
#include "image_tests/effects/FishEyeEffectFragment.h"
#include "run/AndroidActivity.h"
#include "run/Benchmark.h"
#include "run/DebugLog.h"
#include "run/RestoreScreenAndQuit.h"
#include "run/SceneSettings.h"
#include "run/ScoreFilePath.h"
#include "scene_benchmark/BenchmarkProfiler.h"
#include "scene_benchmark/FinalReport.h"
#include "scene_benchmark/RunObserver.h"
#include "text_ui/Localization.h"

namespace Kestrum::Benchmark {

namespace {

constexpr int FRAME_RATE = 10;
constexpr int32_t PROGRESS_START = 10;
constexpr int32_t PROGRESS_DONE = 98;

// The two tests in the order they run.
struct ImageTest {
    int32_t loadTypeBit;
    TestingItem item;
    int32_t progress;         // the target while it runs
    int32_t firstBatch;       // runs per batch at the start
    int32_t growthStep;       // what each growth adds, times the growths so far
    int32_t fragmentDivisor;  // the score on the fragment path is divided by this
    int32_t* score;           // where the registry keeps it
    const char* logName;
    bool waitsAfter;  // 2 s after it, whether it ran or not
};

// Test checks only for the fish-eye item and builds a blur for anything else, so a further row
// needs its own branch there.
const ImageTest IMAGE_TESTS[] = {
    {SceneSettings::LOADTYPE_FISHEYE, TestingItem::TESTING_IMG_FISHEYE, 40, 100, 100, 3,
     &BenchmarkProfiler::fishEyeScore, "fishEyeScore", false},
    {SceneSettings::LOADTYPE_BLUR, TestingItem::TESTING_IMG_BLUR, 80, 10, 10, 5,
     &BenchmarkProfiler::blurScore, "blurScore", true},
};

bool Selected(int32_t bit) { return (SceneSettings::LoadType & bit) != 0; }

template <class T>
T& SceneComponent(std::string_view objectName) {
    lumo::GameObject* object = lumo::GameObject::Find(objectName);
    T* component = object ? object->GetComponent<T>() : nullptr;
    LUMO_CHECK(component, "OnTestPhysX: the scene has no \"" + std::string(objectName) + "\"");
    return *component;
}

}  // namespace

std::optional<TestingItem> OnTestPhysX::ImageTestItem(std::string_view scoreName) {
    // Comparing a const char* with a string_view compares characters, not addresses, so a name
    // built at run time matches too.
    for (const ImageTest& test : IMAGE_TESTS)
        if (test.logName == scoreName) return test.item;
    return std::nullopt;
}

void OnTestPhysX::Describe(lumo::BehaviourType& type) {
    type.SetErrorPolicy(lumo::ErrorPolicy::EndRun);
}

void OnTestPhysX::Awake() {
    lumo::Application::SetTargetFrameRate(FRAME_RATE);
    lumo::Application::SetSleepTimeout(lumo::SleepTimeout::NeverSleep);
}

void OnTestPhysX::Start() {
    // Both lookups come before the task starts, because the tasks write text and Update writes
    // progressBar without a null test.
    text = &SceneComponent<lumo::ui::Text>("Test Name");
    progressBar = &SceneComponent<lumo::ui::Image>("Progress Bar");
    StartTask(IsAppointDevice(false) ? AppointDeviceTest() : Test());
}

void OnTestPhysX::Update() {
    // One point per frame and never past the target: when the target jumps from 10 to 40, the bar
    // needs 30 frames to follow.
    if (currentProgress < maxProgress) ++currentProgress;
    progressBar->fillAmount = static_cast<float>(currentProgress) / 100.0f;
}

void OnTestPhysX::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) RestoreScreenAndQuit();
}

std::string OnTestPhysX::PrepareScoreFile(AndroidActivity& activity) {
    std::string scoreFile = ScoreFilePath(activity);
    // Other platforms skip the load but still get the path, which each UpdateScore call needs.
    if (lumo::Application::Platform() == lumo::RuntimePlatform::Android)
        Benchmark::Instance().LoadScore(scoreFile);
    return scoreFile;
}

lumo::Task OnTestPhysX::Test() {
    maxProgress = PROGRESS_START;
    co_await lumo::WaitForSeconds{1.0};
    AndroidActivity activity;
    const std::string scoreFile = PrepareScoreFile(activity);
    lumo::Stopwatch watch;
    const bool compute = IsRunComputeShaders();
    for (const ImageTest& test : IMAGE_TESTS) {
        if (Selected(test.loadTypeBit)) {
            text->text = Localization::GetString(test.item);
            std::unique_ptr<MeasuredEffect> effect;
            // Both arms of each choice must have one type; Measure provides it by wrapping either
            // variant as a MeasuredEffect. The effects borrow raw pointers, and this behaviour's
            // shared pointers keep the shaders, materials and textures alive.
            if (test.item == TestingItem::TESTING_IMG_FISHEYE) {
                effect = compute ? Measure(std::make_unique<Image::FishEyeEffectCompute>(
                                       fishEyeShader.get(), fishEyeTexture.get()))
                                 : Measure(std::make_unique<Image::FishEyeEffectFragment>(
                                       fishEyeFallbackMaterial.get(), fishEyeTexture.get()));
            } else {
                effect = compute && !IsAppointDevice(true)
                             ? Measure(std::make_unique<Image::BlurEffectCompute>(
                                   blurShader.get(), blurTexture.get()))
                             : Measure(std::make_unique<Image::BlurEffectFragment>(
                                   blurFallbackMaterial.get(), blurTexture.get()));
            }
            maxProgress = test.progress;
            RunObserver::Current().PhaseStarted(test.logName, RunObserver::Phase::ImageTest);
            // Made last, since its constructor starts the window: building the effect and telling
            // the observer stay out of the measured time.
            MeasuredLoop loop(watch, test.firstBatch, test.growthStep);
            for (;;) {
                const MeasuredLoop::Pause pause = loop.RunUntilPause(*effect, resultRT.get());
                co_await lumo::EndOfFrame{};
                // A failed run leaves the same way as time running out, so a score is still taken
                // and stored.
                if (pause != MeasuredLoop::Pause::Batch) break;
                loop.AfterFrameWait(*effect);
                // The batch adjustment may have started the window again, so the time is checked
                // only after it.
                if (loop.TimeIsUp()) {
                    co_await lumo::EndOfFrame{};
                    break;
                }
            }
            // Stopped before the effect is destroyed, so freeing the result is not timed, and the
            // score, the observer and the log all use the same elapsed time.
            watch.Stop();
            effect->Destroy();
            // With 600 runs in a 3000 ms window, 200 a second gives 200000; on the fragment path
            // integer division makes that 66666 for the fish-eye or 40000 for the blur.
            int32_t score = loop.Score();
            // The divisor follows the GPU family alone, not a blur moved to the fragment path.
            if (!compute) score /= test.fragmentDivisor;
            *test.score = score;
            Benchmark::Instance().UpdateScore(test.item, scoreFile, score);
            RunObserver::Current().ImageTestScored(test.logName, score, loop.Times(),
                                                   watch.ElapsedMilliseconds(), resultRT.get());
            DebugLog::log("BenchmarkProfiler." + std::string(test.logName) + ": " +
                          std::to_string(score) + ", times: " + std::to_string(loop.Times()) +
                          ", elapsedMilliseconds: " + std::to_string(watch.ElapsedMilliseconds()));
        }
        if (test.waitsAfter) co_await lumo::WaitForSeconds{2.0};
    }
    if (Selected(SceneSettings::LOADTYPE_3DPHYSX)) {
        co_await lumo::EndOfFrame{};
        maxProgress = PROGRESS_DONE;
    }
    Finish(activity, scoreFile);
    co_await lumo::NextFrame{};
}

lumo::Task OnTestPhysX::AppointDeviceTest() {
    // Looked up here and not in Start, so the scene needs an "Image" object only on this path.
    bgImage = &SceneComponent<lumo::ui::Image>("Image");
    bgImage->texture = lumo::gfx::Pictures::Find(APPOINT_DEVICE_PICTURE);
    maxProgress = PROGRESS_START;
    co_await lumo::WaitForSeconds{1.0};
    AndroidActivity activity;
    const std::string scoreFile = PrepareScoreFile(activity);
    for (const ImageTest& test : IMAGE_TESTS) {
        if (Selected(test.loadTypeBit)) {
            text->text = Localization::GetString(test.item);
            maxProgress = test.progress;
            // At ten frames a second, three seconds bring about 30 points, enough to take the bar
            // from 10 to the fish-eye target of 40.
            co_await lumo::WaitForSeconds{3.0};
            co_await lumo::EndOfFrame{};
            *test.score = 0;
            Benchmark::Instance().UpdateScore(test.item, scoreFile, 0);
            RunObserver::Current().ImageTestScored(test.logName, 0, 0, 0, nullptr);
            DebugLog::log("BenchmarkProfiler." + std::string(test.logName) +
                          ": 0, elapsedMilliseconds: 0");
        }
        if (test.waitsAfter) co_await lumo::WaitForSeconds{2.0};
    }
    co_await lumo::EndOfFrame{};
    maxProgress = PROGRESS_DONE;
    Finish(activity, scoreFile);
    co_await lumo::NextFrame{};
}

void OnTestPhysX::Finish(AndroidActivity& activity, const std::string& scoreFile) {
    // Memory is freed as objects go; only the engine's pools hold unused assets.
    lumo::Application::UnloadUnusedAssets();
    if (lumo::Application::Platform() == lumo::RuntimePlatform::Android) {
        // The results are ignored, and a failed call raises nothing, so the rest of Finish runs
        // even when the host lacks these methods.
        activity.Call("SendLumoMessage", {scoreFile, int32_t{0}});
        activity.Call("FinishLumo");
    }
    // The final report goes out only when a next scene name is set; otherwise the stored
    // resolution is requested instead.
    if (SceneSettings::GetNextSceneName())
        SendFinalReport(activity, false);
    else
        RequestStoredResolution();
}

}  // namespace Kestrum::Benchmark
