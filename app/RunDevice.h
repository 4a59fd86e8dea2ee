#pragma once
#include <optional>
#include <string>

#include "engine/gfx/DeviceInfo.h"

namespace lumo::player {

// The device a run was measured on and, under a device profile, the one the module decided as.
// The module's own texts name the posed one, as it would write them there; what the player
// shows names both, so that no score passes for the posed GPU's.
struct RunDevice {
    gfx::DeviceInfo measuredOn;
    std::optional<gfx::DeviceInfo> posedAs;

    const gfx::DeviceInfo& DecidingAs() const { return posedAs ? *posedAs : measuredOn; }
};

// "llvmpipe (LLVM 15.0.6, 256 bits) | OpenGL ES 3.2 Mesa 22.3.6": the GPU and its API version.
std::string GpuText(const gfx::DeviceInfo& device);
// "posed as Mali-G76 (ARM)"; empty when no profile was given.
std::string PosedText(const RunDevice& device);
// The GPU, the operating system and, under a profile, what it posed as, joined by " | ".
std::string DeviceLine(const RunDevice& device);

}  // namespace lumo::player
