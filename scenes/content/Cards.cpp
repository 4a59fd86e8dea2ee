/*
 * Grows one mesh card by card, four vertices and six indices each, taking normals and shade from
 * where a corner lies in the mass instead of from the card's plane.
 */
#include "scenes/content/Cards.h"

#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace scenes::content {

void Cards::Add(glm::vec3 base, glm::vec3 up, glm::vec3 side, float size, glm::vec3 tint) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 corners[] = {base - 0.5f * size * side, base + 0.5f * size * side,
                                 base + size * (up + 0.5f * side),
                                 base + size * (up - 0.5f * side)};
    const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 out = corners[i] - centre;
        const glm::vec3 normal = glm::normalize(out / radius + glm::vec3(0, lift, 0));
        // Leaves deep in the mass and on its underside get little of the sky.
        const float depth = glm::clamp(glm::length(out) / radius, 0.0f, 1.0f);
        // With lift 0.6, a corner at the centre gets 0.6 * 1.0 = 0.6, and one a full radius
        // straight above gets 1.0 * 1.0 = 1.0.
        const float shade = (0.6f + 0.4f * depth) * (0.8f + 0.2f * normal.y);
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uvs[i]);
        mesh.colors.push_back(glm::vec4(tint * shade, 1.0f));
    }
    // The first corner's normal decides for the whole quad; the reversed order swaps the winding
    // without touching positions or uvs, so the picture stays unmirrored on the card.
    const bool facing = glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]),
                                 mesh.normals[first]) >= 0.0f;
    constexpr std::uint32_t FRONT[] = {0, 1, 2, 0, 2, 3}, BACK[] = {0, 2, 1, 0, 3, 2};
    for (const std::uint32_t i : facing ? FRONT : BACK) mesh.indices.push_back(first + i);
}

}  // namespace scenes::content
