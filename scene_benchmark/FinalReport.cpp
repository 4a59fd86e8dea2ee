/*
 * Turns the result registry into the report texts and passes them to the host. BuildFinalReport
 * reads the records of the two 3D scenes and the device lines; SendFinalReport logs the texts
 * before it calls the host. The records must be registered by then, since a scene without one
 * gives an empty text and a score of 0.
 */
#include "scene_benchmark/FinalReport.h"

#include <charconv>
#include <string_view>

#include "engine/core/Application.h"
#include "run/AndroidActivity.h"
#include "run/DebugLog.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/BenchmarkProfiler.h"

namespace Kestrum::Benchmark {

namespace {

// A float in its general form with up to 7 significant digits: 60 as "60", 59.92 as "59.92".
std::string General(float value) {
    // to_chars writes no terminator, so the string is built from the range up to end.ptr. Seven
    // digits with sign, point and exponent fit well within 32 characters.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    return std::string(text, end.ptr);
}

std::string SceneText(std::string_view scene) {
    const auto& items = BenchmarkProfiler::Items();
    const auto found = items.find(std::string(scene));
    if (found == items.end()) return {};
    return "scene " + std::string(scene) +
           ":\n\tonscreen fps=" + FixedTwoDecimals(found->second.onScreenFPS) +
           ", offscreen=" + General(found->second.offScreenFPS) + "\n";
}

// The score travels as a float, which holds whole numbers exactly up to 16777216.
float SceneScore(std::string_view scene) {
    const auto& items = BenchmarkProfiler::Items();
    const auto found = items.find(std::string(scene));
    return found == items.end() ? 0.0f : static_cast<float>(found->second.score);
}

}  // namespace

FinalReportTexts BuildFinalReport() {
    std::string device(1, '\n');
    device += DeviceLines();
    return {.saltmere = SceneText(SceneSettings::SCENE_SALTMERE),
            .brinefall = SceneText(SceneSettings::SCENE_BRINEFALL),
            .device = std::move(device)};
}

void SendFinalReport(AndroidActivity& activity, bool tellFinish) {
    DebugLog::log("#-## Lumo3d test finish, will show result");
    const FinalReportTexts report = BuildFinalReport();
    DebugLog::log("#-## saltmereInfo = " + report.saltmere +
                  "\n ochrevaleInfo = " + report.brinefall + "\n builderInfo = " + report.device);
    if (tellFinish && lumo::Application::Platform() == lumo::RuntimePlatform::Android)
        activity.Call("lumoFinish", {SceneScore(SceneSettings::SCENE_SALTMERE),
                                     SceneScore(SceneSettings::SCENE_BRINEFALL), 0.0f});
    // This call is tried on every platform, and its result is logged only when the call reports
    // success.
    int32_t result = 0;
    if (activity.Call("lumoResult", result, {report.saltmere, report.brinefall, report.device}))
        DebugLog::log("#-## - activity show success, result = " + std::to_string(result));
}

}  // namespace Kestrum::Benchmark
