/*
 * Holds the per-scene records of the process and turns them into text. Serialize writes one record
 * as key=value lines and ends with DeviceLines; RenderingPathText, FixedTwoDecimals and
 * DeviceLines are free functions, which the welcome summary uses too.
 */
#include "scene_benchmark/BenchmarkProfiler.h"

#include <charconv>

#include "engine/gfx/DeviceInfo.h"

namespace Kestrum::Benchmark {

// The map is created on the first call, and callers share it through the reference: what one
// writes, the next reads.
std::map<std::string, BenchmarkProfiler::ProfilerItem>& BenchmarkProfiler::Items() {
    static std::map<std::string, ProfilerItem> items;
    return items;
}

std::string RenderingPathText(lumo::RenderingPath path) {
    switch (path) {
        case lumo::RenderingPath::UsePlayerSettings: return "UsePlayerSettings";
        case lumo::RenderingPath::VertexLit: return "VertexLit";
        case lumo::RenderingPath::Forward: return "Forward";
        case lumo::RenderingPath::DeferredLighting: return "DeferredLighting";
        case lumo::RenderingPath::DeferredShading: return "DeferredShading";
    }
    return std::to_string(static_cast<int>(path));  // a value without a name prints as a number
}

std::string FixedTwoDecimals(float value) {
    char text[64];
    // to_chars ignores the locale, so the separator is a point everywhere. 64 characters are
    // enough: the largest float has 39 digits before the point, and sign, point and two decimals
    // make 43. It writes no NUL, so the end pointer gives the length.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, end.ptr);
}

// The last line has no line break, so a caller that appends more must add one.
std::string DeviceLines() {
    const lumo::gfx::DeviceInfo& device = lumo::gfx::GetDeviceInfo();
    return "shaderlevel=" + std::to_string(device.graphicsShaderLevel) + "\n" +
           "vram=" + std::to_string(device.graphicsMemorySize) + "\n" +
           "devicevendor=" + device.graphicsDeviceVendor + "\n" +
           "devicename=" + device.graphicsDeviceName + "\n" +
           "deviceversion=" + device.graphicsDeviceVersion;
}

std::string BenchmarkProfiler::Serialize(const ProfilerItem& item) {
    std::string text;
    // Captures text by reference; each call adds one line, so the order of the calls below is the
    // order of the output.
    const auto line = [&text](std::string_view key, std::string_view value) {
        text.append(key).append("=").append(value).append("\n");
    };
    const auto number = [&line](std::string_view key, int32_t value) {
        line(key, std::to_string(value));
    };
    line("onscreenfps", FixedTwoDecimals(item.onScreenFPS));
    number("onscreenframes", item.onScreenFrames);
    number("onscreenduration", item.onScreenDuration);
    line("offscreenfps", FixedTwoDecimals(item.offScreenFPS));
    number("offscreenframes", item.offScreenFrames);
    number("offscreenduration", item.offScreenDuration);
    line("renderingPath", RenderingPathText(item.renderingPath));
    number("shadow", item.supportsShadows);
    number("fog", item.supportsFog);
    number("dof", item.supportsDOF);
    number("tess", item.supportsTess);
    number("ssao", item.supportsSSAO);
    number("bloom", item.supportsBloom);
    number("aa", item.supportsAA);
    number("sunshafts", item.supportsSunShafts);
    line("resolution",
         std::to_string(item.offScreenWidth) + "x" + std::to_string(item.offScreenHeight));
    return text + DeviceLines();
}

}  // namespace Kestrum::Benchmark
