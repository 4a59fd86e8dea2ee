/*
 * Formats the measured GPU and, under a profile, the posed one as short texts for display.
 */
#include "app/RunDevice.h"

namespace lumo::player {

std::string GpuText(const gfx::DeviceInfo& device) {
    return device.graphicsDeviceName + " | " + device.graphicsDeviceVersion;
}

std::string PosedText(const RunDevice& device) {
    if (!device.posedAs) return {};
    std::string text = "posed as " + device.posedAs->graphicsDeviceName;
    // An unknown vendor is left out whole, so that no empty brackets appear.
    if (!device.posedAs->graphicsDeviceVendor.empty())
        text += " (" + device.posedAs->graphicsDeviceVendor + ")";
    return text;
}

std::string DeviceLine(const RunDevice& device) {
    std::string line = GpuText(device.measuredOn) + " | " + device.measuredOn.operatingSystem;
    // Skipped without a profile, so the line does not end in a bare separator.
    if (device.posedAs) line += " | " + PosedText(device);
    return line;
}

}  // namespace lumo::player
