/*
 * Turns a picture's size into dispatch counts, rounding each axis up on its own: 1000 pixels in
 * groups of 16 give 62.5, so 63 groups.
 */
#include "image_tests/effects/ComputeKernels.h"

#include <cmath>

#include "engine/gfx/Texture.h"

namespace Kestrum::Benchmark::Image {

std::array<int32_t, 2> ThreadGroupCounts(const lumo::gfx::Texture& source, glm::uvec3 groupSize) {
    const auto cover = [](int size, unsigned group) {
        return static_cast<int32_t>(
            std::ceil(static_cast<float>(size) / static_cast<float>(group)));
    };
    return {cover(source.Width(), groupSize.x), cover(source.Height(), groupSize.y)};
}

}  // namespace Kestrum::Benchmark::Image
