#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/gfx/DeviceInfo.h"

namespace lumo::gfx {
class Texture;
}  // namespace lumo::gfx

namespace Kestrum::Benchmark::Image {

// The kernels a compute effect runs on GPUs whose name contains family.
template <class Kernels>
struct GpuFamilyKernels {
    std::string_view family;
    Kernels kernels;
};

// The kernels of the first family the device's GPU name contains (case-sensitive), else
// otherwise.
template <class Kernels>
const Kernels& ChooseKernels(std::span<const GpuFamilyKernels<Kernels>> families,
                             const Kernels& otherwise) {
    const std::string& gpu = lumo::gfx::GetDeviceInfo().graphicsDeviceName;
    for (const GpuFamilyKernels<Kernels>& choice : families)
        if (gpu.find(choice.family) != std::string::npos) return choice.kernels;
    return otherwise;
}

// Thread groups along x and y that cover the source with groups of groupSize: its width and
// height over the group's, in single precision, rounded up. Kernels ignore the threads past the
// edge.
std::array<int32_t, 2> ThreadGroupCounts(const lumo::gfx::Texture& source, glm::uvec3 groupSize);

}  // namespace Kestrum::Benchmark::Image
