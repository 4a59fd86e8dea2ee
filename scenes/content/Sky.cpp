/*
 * Paints a tiling cloud picture from two noise fields, and builds a flattened dome whose uvs
 * repeat such a picture overhead. The two functions share no state and can be called in either
 * order. Both put alpha to work: in the picture it is the clouds' cover, in the dome's vertices
 * the fade towards the horizon.
 */
#include "scenes/content/Sky.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "scenes/content/Noise.h"

namespace scenes::content {

using glm::vec2;
using glm::vec3;

Image MakeCloudImage(std::uint32_t seed, int size) {
    // These periods match the factors uv is multiplied by below; change both together, or the
    // picture's edges stop meeting.
    const Noise heaps(seed, glm::ivec2(4)), wisps(seed + 1, glm::ivec2(16));
    Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const vec2 uv = (vec2(x, y) + 0.5f) / static_cast<float>(size);
            const float body = heaps.Fbm(uv * 4.0f, 5, 0.5f) + 0.25f * wisps.Fbm(uv * 16.0f, 2);
            const float cover = glm::smoothstep(0.05f, 0.45f, body);
            const float shade = glm::mix(0.72f, 1.0f, glm::smoothstep(0.1f, 0.6f, body));
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = static_cast<std::uint8_t>(std::lround(shade * 250.0f));
            // Blue runs ahead of red and green: shade 0.72 gives 180, 180, 191. At shade 1 it
            // would reach 265, more than a byte holds, hence the cap.
            p[2] = static_cast<std::uint8_t>(std::lround(std::min(shade * 265.0f, 255.0f)));
            p[3] = static_cast<std::uint8_t>(std::lround(cover * 235.0f));
        }
    return image;
}

lumo::gfx::MeshData MakeCloudLayer(float radius, float height) {
    constexpr int RINGS = 10, SEGMENTS = 40;
    lumo::gfx::MeshData mesh;
    for (int ring = 0; ring <= RINGS; ++ring) {
        const float elevation = glm::radians(90.0f * static_cast<float>(ring) / RINGS);
        for (int segment = 0; segment <= SEGMENTS; ++segment) {
            const float around = glm::radians(360.0f * static_cast<float>(segment) / SEGMENTS);
            const vec3 p(radius * std::cos(elevation) * std::cos(around),
                         height * std::sin(elevation),
                         radius * std::cos(elevation) * std::sin(around));
            mesh.positions.push_back(p);
            // Runs from -2.5 to 2.5, so the picture repeats five times across the dome.
            mesh.uvs.push_back(vec2(p.x, p.z) / radius * 2.5f);
            mesh.colors.push_back({1, 1, 1, glm::smoothstep(0.0f, 0.35f, std::sin(elevation))});
        }
    }
    // A ring has 41 vertices, the last lying on the first, so segment + 1 needs no wrapping: at(1,
    // 0) is 41.
    const auto at = [](int r, int s) { return static_cast<std::uint32_t>(r * (SEGMENTS + 1) + s); };
    for (int ring = 0; ring < RINGS; ++ring)
        for (int segment = 0; segment < SEGMENTS; ++segment)
            mesh.indices.insert(
                mesh.indices.end(),
                {at(ring, segment), at(ring + 1, segment), at(ring, segment + 1),
                 at(ring, segment + 1), at(ring + 1, segment), at(ring + 1, segment + 1)});
    return mesh;
}

}  // namespace scenes::content
