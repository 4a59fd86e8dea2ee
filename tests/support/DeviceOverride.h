#pragma once
#include <string>
#include <utility>

#include "engine/gfx/DeviceInfo.h"

namespace lumo::test {

// Poses as `device` for its lifetime, then the real device again.
class DeviceOverride {
public:
    explicit DeviceOverride(const gfx::DeviceInfo& device) { gfx::SetDeviceOverride(device); }
    // A GPU as the reports print it; the other fields as a fresh DeviceInfo has them.
    DeviceOverride(std::string vendor, std::string name, std::string version, int shaderLevel,
                   int memoryMB) {
        gfx::DeviceInfo device;
        device.graphicsDeviceVendor = std::move(vendor);
        device.graphicsDeviceName = std::move(name);
        device.graphicsDeviceVersion = std::move(version);
        device.graphicsShaderLevel = shaderLevel;
        device.graphicsMemorySize = memoryMB;
        gfx::SetDeviceOverride(device);
    }
    ~DeviceOverride() { gfx::SetDeviceOverride(std::nullopt); }
    DeviceOverride(const DeviceOverride&) = delete;
    DeviceOverride& operator=(const DeviceOverride&) = delete;
};

}  // namespace lumo::test
