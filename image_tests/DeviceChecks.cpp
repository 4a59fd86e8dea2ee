/*
 * Sorts devices by looking for case-sensitive substrings in the names the graphics layer reports.
 * The answers steer the image tests: whether they are measured at all, and whether an effect runs
 * on compute or fragment shaders. No answer is kept here; each check asks GetDeviceInfo again.
 */
#include "image_tests/DeviceChecks.h"

#include <charconv>
#include <initializer_list>

#include "engine/gfx/DeviceInfo.h"
#include "image_tests/OnTestPhysX.h"

namespace Kestrum::Benchmark {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        if (Contains(text, part)) return true;
    return false;
}

}  // namespace

int ApiLevel(std::string_view operatingSystem) {
    const std::size_t dash = operatingSystem.find('-');
    if (dash == std::string_view::npos) return 0;
    // Without a second dash, find gives npos and the huge count makes substr run to the end.
    const std::string_view second =
        operatingSystem.substr(dash + 1, operatingSystem.find('-', dash + 1) - dash - 1);
    if (second.size() < 2) return 0;
    int level = 0;
    // from_chars stops at the first non-digit, so "9 " parses as 9 but ends one character short
    // and gives 0.
    const auto [end, error] = std::from_chars(second.data(), second.data() + 2, level);
    return error == std::errc() && end == second.data() + 2 ? level : 0;
}

bool OnTestPhysX::IsAppointDevice(bool isTest) {
    const lumo::gfx::DeviceInfo& device = lumo::gfx::GetDeviceInfo();
    const std::string_view gpu = device.graphicsDeviceName;
    const std::string_view model = device.deviceModel;
    if (isTest)
        return Contains(gpu, "Mali") && Contains(model, "OPPO") && Contains(model, "CPH2001") &&
               Contains(gpu, "G72") && device.systemMemorySize < 3900;
    // A description without a readable level gives 0, which counts as below 23.
    return ApiLevel(device.operatingSystem) < 23 && Contains(gpu, "Mali") &&
           Contains(gpu, "T860") && Contains(model, "OPPO") && Contains(device.deviceName, "R9m");
}

bool OnTestPhysX::IsSpecificDevice() {
    const std::string_view gpu = lumo::gfx::GetDeviceInfo().graphicsDeviceName;
    if (Contains(gpu, "Adreno")) return ContainsAny(gpu, {"506", "505", "504", "308", "330"});
    if (Contains(gpu, "Mali")) return Contains(gpu, "T720");
    return false;
}

bool OnTestPhysX::IsRunComputeShaders() {
    const lumo::gfx::DeviceInfo& device = lumo::gfx::GetDeviceInfo();
    // An Xclipse GPU matches neither family in IsSpecificDevice, so only supportsComputeShaders
    // can rule it out.
    return ContainsAny(device.graphicsDeviceName, {"Adreno", "Mali", "Xclipse"}) &&
           !IsSpecificDevice() && device.supportsComputeShaders;
}

}  // namespace Kestrum::Benchmark
