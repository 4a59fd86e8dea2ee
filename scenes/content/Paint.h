#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Error.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Textures.h"

namespace scenes::content {

inline glm::vec4 Rgba(glm::vec3 opaque) { return {opaque, 1.0f}; }
inline glm::vec4 Rgba(glm::vec4 rgba) { return rgba; }

// Each pixel's colour (rgb, opaque, or rgba) from the uv of its centre and its pixel
// coordinates: sampled over [0, 1), a picture of periodic noise repeats with the first column
// following the last.
template <typename Colour>
Image Paint(int size, Colour colour) {
    LUMO_CHECK(size >= 4 && (size & (size - 1)) == 0,
               "a tiling picture's size must be a power of two, got " + std::to_string(size));
    Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec4 c = glm::clamp(
                Rgba(colour((glm::vec2(x, y) + 0.5f) / float(size), x, y)), 0.0f, 1.0f);
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0f));
        }
    }
    return image;
}

// Fine grain, one random value a pixel, in [-1, 1]; tiles as pixels do.
inline float Speckle(std::uint32_t seed, int x, int y) {
    return UnitFloat(Hash(seed, x, y)) * 2.0f - 1.0f;
}

}  // namespace scenes::content
