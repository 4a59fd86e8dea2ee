/*
 * Adds flat rectangles and boxes to a MeshBuilder, each worked out in a part's own space and then
 * carried by the frame its caller passes.
 */
#include "scenes/content/HouseParts.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/gfx/MeshData.h"
#include "scenes/content/Primitives.h"

namespace scenes::content {

void AddRect(MeshBuilder& surface, const glm::mat4& frame, glm::vec3 centre, glm::vec3 alongU,
             glm::vec3 alongV, glm::vec3 facing, const glm::vec4& color) {
    // Swapping the two extents reverses the corners' order, and so the winding, when their cross
    // product points away from `facing`.
    if (glm::dot(glm::cross(alongU, alongV), facing) < 0.0f) std::swap(alongU, alongV);
    const glm::vec3 corners[] = {centre - alongU - alongV, centre + alongU - alongV,
                                 centre + alongU + alongV, centre - alongU + alongV};
    surface.Add(MakePanel(corners), frame, color);
}

void AddBox(MeshBuilder& surface, const glm::mat4& frame, glm::vec3 centre, glm::vec3 size,
            const glm::vec4& color) {
    static const lumo::gfx::MeshData cube = lumo::gfx::MakeCube();
    surface.Add(cube, frame * Placement(centre, glm::vec3(0.0f), size), color);
}

}  // namespace scenes::content
