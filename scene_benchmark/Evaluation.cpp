// The score of a scene run, its saving, and the report after the last 3D scene.
#include <array>
#include <exception>
#include <span>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/Antialiasing.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/GlobalFog.h"
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "engine/render/effects/SunShafts.h"
#include "behaviours/MobileDOF.h"
#include "run/AndroidActivity.h"
#include "run/Benchmark.h"
#include "run/BenchmarkLib.h"
#include "run/DebugLog.h"
#include "run/ScoreFilePath.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/FinalReport.h"
#include "scene_benchmark/GameController.h"
#include "scene_benchmark/RunObserver.h"

namespace Kestrum::Benchmark {

namespace {

// The features the score examines, in the order their factors apply.
enum Feature { Bloom, Fog, DepthOfField, Tessellation, Antialiasing, AmbientOcclusion, SunShafts };
// Must equal the number of Feature enumerators: it sizes the name list, the presence flags and the
// factor table, each of which is indexed by a Feature value.
constexpr int FEATURE_COUNT = 7;
// What the results say of a factor taken for a missing feature.
constexpr const char* MISSING_FEATURE[FEATURE_COUNT] = {"no bloom",          "no fog",
                                                        "no depth of field", "no tessellation",
                                                        "no antialiasing",   "no ambient occlusion",
                                                        "no sun shafts"};

// A component that is there but switched off counts as missing, just like one that was never
// added.
template <class T>
bool HasActive(const lumo::GameObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled();
}

// Throws when the main camera is gone (the scene destroyed it, or never had one).
bool Present(Feature feature, const lumo::Ref<lumo::Camera>& mainCamera) {
    // Tessellation depends on the device and not on the camera, so it is answered before the
    // camera check and needs no camera.
    if (feature == Tessellation) return lumo::gfx::GetDeviceInfo().graphicsShaderLevel >= 50;
    if (!mainCamera) throw std::runtime_error("GameController: no main camera to examine");
    const lumo::GameObject& camera = mainCamera->GetGameObject();
    switch (feature) {
        case Bloom: return HasActive<lumo::Bloom>(camera);
        case Fog: return HasActive<lumo::GlobalFog>(camera);
        case DepthOfField: return HasActive<MobileDOF>(camera);
        case Tessellation: break;
        case Antialiasing: return HasActive<lumo::Antialiasing>(camera);
        case AmbientOcclusion: return HasActive<lumo::ScreenSpaceAmbientOcclusion>(camera);
        case SunShafts: return HasActive<lumo::SunShafts>(camera);
    }
    // Only Tessellation leaves the switch without a result, and it has already returned above;
    // this line gives every path of the function a value.
    return true;
}

}  // namespace

// Starts from tiles per second times 1000 and multiplies that by a factor for each shortcoming,
// clearing the matching supports flag in item for a missing feature. With the other factors at 1,
// 300 tiles in 15000 ms give 20 per second and 20000 points; the forward path leaves 15000, and
// low shadow hardware then leaves 14100.
int32_t GameController::Evaluate() {
    const int32_t n = profiler.GetFrameCount();
    const float elapsed = profiler.GetElapsedTime();
    // The elapsed time is in milliseconds, hence the 1000. The count becomes a float before the
    // product, so the multiplication cannot overflow an int32_t.
    const float fps = static_cast<float>(n) * 1000.0f / elapsed;
    item.offScreenFPS = fps;
    DebugLog::log("Frame Count:" + std::to_string(n) + ", Elasped Time:" +
                  FixedTwoDecimals(elapsed / 1000.0f) + ", FPS:" + FixedTwoDecimals(fps));
    float s = fps * 1000.0f;
    RunObserver& observer = RunObserver::Current();

    // Features a scene does not examine count as present, and so do those left when examining
    // fails.
    std::array<bool, FEATURE_COUNT> present;
    present.fill(true);
    // These lists only choose what is examined. The order in which the factors apply comes from
    // the loop over Feature further down.
    static constexpr Feature BRINEFALL[] = {AmbientOcclusion, Antialiasing, Bloom, SunShafts};
    static constexpr Feature SALTMERE[] = {Fog, DepthOfField, Tessellation, Antialiasing,
                                           AmbientOcclusion};
    // Stays empty for any other scene name, so such a scene loses nothing for missing features.
    std::span<const Feature> examined;
    if (sceneName == SceneSettings::SCENE_BRINEFALL) examined = BRINEFALL;
    if (sceneName == SceneSettings::SCENE_SALTMERE) examined = SALTMERE;
    // Without a main camera the first feature of either list already throws, so nothing is marked
    // missing. In Saltmere that includes Tessellation, which comes after Fog and is then never
    // asked for.
    try {
        for (Feature feature : examined)
            present[feature] = Present(feature, mainCamera);
    } catch (const std::exception&) {
    }

    // The rows must stand in the order of Feature, because the loop below picks the flag and the
    // factor by the same index.
    const std::array<std::pair<int32_t BenchmarkProfiler::ProfilerItem::*, float>, FEATURE_COUNT>
        factors{{{&BenchmarkProfiler::ProfilerItem::supportsBloom, notSupportsBloom},
                 {&BenchmarkProfiler::ProfilerItem::supportsFog, notSupportsFog},
                 {&BenchmarkProfiler::ProfilerItem::supportsDOF, notSupportsDOF},
                 {&BenchmarkProfiler::ProfilerItem::supportsTess, notSupportsTess},
                 {&BenchmarkProfiler::ProfilerItem::supportsAA, notSupportsAA},
                 {&BenchmarkProfiler::ProfilerItem::supportsSSAO, notSupportsSSAO},
                 {&BenchmarkProfiler::ProfilerItem::supportsSunShafts, notSupportsSunShafts}}};
    for (int feature = 0; feature < FEATURE_COUNT; ++feature) {
        // A missing feature clears its flag and is reported even when its factor is 1 and the
        // score stays as it was.
        if (present[feature]) continue;
        item.*factors[feature].first = 0;
        s *= factors[feature].second;
        observer.FactorApplied(MISSING_FEATURE[feature], factors[feature].second);
    }

    // Uses the path that Start read from the main camera. From 24000 points the forward path
    // leaves 18000, both deferred paths leave 24000, and any other value leaves 8000.
    switch (renderPath) {
        case lumo::RenderingPath::Forward:
            s = (s * 3.0f) * 0.25f;
            observer.FactorApplied("forward rendering path", 0.75f);
            break;
        case lumo::RenderingPath::DeferredLighting:
        case lumo::RenderingPath::DeferredShading: break;
        default:
            s = s / 3.0f;
            observer.FactorApplied("rendering path of the player settings", 1.0f / 3.0f);
            break;
    }
    // Shadows and the low shadow check below depend on the hardware, so they apply to every scene,
    // whatever was examined above.
    if (!lumo::gfx::GetDeviceInfo().supportsShadows) {
        item.supportsShadows = 0;
        s *= notSupportsShadows;
        observer.FactorApplied("no shadows", notSupportsShadows);
    }
    if (Benchmark::Instance().IsLowShadow()) {
        s = (s * 94.0f) / 100.0f;
        observer.FactorApplied("low shadow hardware", 0.94f);
    }
    // Adding one half before the cast rounds to the nearest whole number: 14099.6 becomes 14100,
    // where the cast alone would give 14099.
    return static_cast<int32_t>(s + 0.5f);
}

// Any scene other than Saltmere is stored as Brinefall. The score goes to the shared score file,
// and the record to a second file whose name is the same path followed by the scene's code, so
// "lumo.data1" for Saltmere and "lumo.data2" for Brinefall.
void GameController::SaveScore(int32_t score) {
    AndroidActivity activity;
    const std::string scoreFile = ScoreFilePath(activity);
    const bool saltmere = sceneName == SceneSettings::SCENE_SALTMERE;
    const TestingItem testItem =
        saltmere ? TestingItem::TESTING_SALTMERE : TestingItem::TESTING_BRINEFALL;
    const int32_t code = saltmere ? 1 : 2;
    Benchmark::Instance().UpdateScore(testItem, scoreFile, score);
    BenchmarkLib::SaveData(scoreFile + std::to_string(code), BenchmarkProfiler::Serialize(item));
    // The data file above is written without the score; from here on the record carries it, and
    // the final report reads it from the registered record.
    item.score = score;
    // Comes after both saving calls; path and code together let the host form the name of the data
    // file.
    if (lumo::Application::Platform() == lumo::RuntimePlatform::Android)
        activity.Call("SendLumoMessage", {scoreFile, code});
}

void GameController::RunFinish() {
    AndroidActivity activity;
    SendFinalReport(activity, true);
}

}  // namespace Kestrum::Benchmark
