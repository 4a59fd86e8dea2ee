/*
 * Draws the logo by distance: each pixel's centre is measured against a ring and three line
 * segments, and its closeness to the nearest one becomes its alpha.
 */
#include "scenes/content/Logo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace scenes::content {

namespace {

using glm::vec2;

float DistanceToSegment(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    // Clamped so that points beyond an end measure to that end, which rounds the strokes' caps.
    // `a` and `b` must differ, or this divides by zero.
    const float along = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + along * ab));
}

}  // namespace

Image MakeKestrumLogo(int size) {
    constexpr float STROKE = 0.07f;  // half a stroke's width, of the half size
    Image image{size, size,
                std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)};
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres in -1 to 1: at size 4 they run from -0.75 to 0.75.
            const vec2 p = (vec2(x, y) + 0.5f) * pixel - 1.0f;
            const float ring = std::abs(glm::length(p) - 0.86f);
            const float stem = DistanceToSegment(p, {-0.32f, -0.5f}, {-0.32f, 0.5f});
            const float upper = DistanceToSegment(p, {-0.26f, -0.02f}, {0.36f, 0.5f});
            const float lower = DistanceToSegment(p, {-0.1f, 0.12f}, {0.38f, -0.5f});
            // Taking the minimum merges overlapping strokes without a seam.
            const float nearest = std::min({ring, stem, upper, lower});
            // A pixel's width of edge, so the mark stays smooth at any size.
            const float cover = glm::clamp((STROKE - nearest) / pixel + 0.5f, 0.0f, 1.0f);
            image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(255.0f * cover));
        }
    return image;
}

}  // namespace scenes::content
