/*
 * Builds the result summary as plain text from the records BenchmarkProfiler holds.
 * WelcomeResultText looks up each 3D scene, lets SceneHeader write the lines common to both and
 * Flag the feature lines that differ, then appends the image scores and the device lines.
 */
#include "run/WelcomeResultText.h"

#include <string_view>

#include "scene_benchmark/BenchmarkProfiler.h"

namespace Kestrum::Benchmark {

namespace {

using Item = BenchmarkProfiler::ProfilerItem;

// Writes one indented line, such as a tab and ssao=1; the value is shown as a number.
void Flag(std::string& text, std::string_view name, int32_t value) {
    text.append("\t").append(name).append("=").append(std::to_string(value)).append("\n");
}

// From "scene" to "shadow": the lines both scenes' blocks begin with.
void SceneHeader(std::string& text, std::string_view scene, const Item& item) {
    text.append("scene ").append(scene).append(":\n");
    text.append("\tscore=" + std::to_string(item.score) + "\n");
    // A rate of 59.946 shows as 59.95.
    text.append("\tonscreen fps=" + FixedTwoDecimals(item.onScreenFPS) +
                ", frames=" + std::to_string(item.onScreenFrames) +
                ", duration=" + std::to_string(item.onScreenDuration) + "\n");
    text.append("\toffscreen fps=" + FixedTwoDecimals(item.offScreenFPS) +
                ", frames=" + std::to_string(item.offScreenFrames) +
                ", duration=" + std::to_string(item.offScreenDuration) + "\n");
    text.append("\trenderingPath=" + RenderingPathText(item.renderingPath) + "\n");
    // The size comes from the off-screen fields, not from the display.
    text.append("\tresolution=" + std::to_string(item.offScreenWidth) + "x" +
                std::to_string(item.offScreenHeight) + "\n");
    Flag(text, "shadow", item.supportsShadows);
}

}  // namespace

std::string WelcomeResultText() {
    const auto& items = BenchmarkProfiler::Items();
    std::string text;
    // Uses find rather than operator[], which would add an empty record to the shared map for a
    // scene that has none.
    if (const auto found = items.find("Brinefall"); found != items.end()) {
        const Item& item = found->second;
        SceneHeader(text, "Brinefall", item);
        Flag(text, "ssao", item.supportsSSAO);
        Flag(text, "bloom", item.supportsBloom);
        Flag(text, "aa", item.supportsAA);
        Flag(text, "sunshafts", item.supportsSunShafts);
    }
    if (const auto found = items.find("Saltmere"); found != items.end()) {
        const Item& item = found->second;
        SceneHeader(text, "Saltmere", item);
        Flag(text, "fog", item.supportsFog);
        Flag(text, "dof", item.supportsDOF);
        Flag(text, "tess", item.supportsTess);
        Flag(text, "ssao", item.supportsSSAO);
        Flag(text, "aa", item.supportsAA);
    }
    // 0 counts as no result and is left out. Only the fish-eye line opens with a line break, so a
    // blur score on its own follows the scene blocks with no blank line.
    if (BenchmarkProfiler::fishEyeScore != 0)
        text += "\nfishEye=" + std::to_string(BenchmarkProfiler::fishEyeScore) + "\n";
    if (BenchmarkProfiler::blurScore != 0)
        text += "blur=" + std::to_string(BenchmarkProfiler::blurScore) + "\n";
    return text + "\n" + DeviceLines();
}

}  // namespace Kestrum::Benchmark
