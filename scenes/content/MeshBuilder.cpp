/*
 * Gathers placed and tinted parts into one growing mesh. Add appends a part's vertices and shifts
 * its indices to match, EndSubmesh closes the run of indices added since the last one, and Build
 * finishes the mesh and gives it away. Tangents wait until Build because they are worked out from
 * the merged positions, normals and uvs.
 */
#include "scenes/content/MeshBuilder.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Error.h"
#include "engine/core/Transform.h"
#include "scenes/content/MeshGeometry.h"

namespace scenes::content {

glm::mat4 Placement(const glm::vec3& position, const glm::vec3& eulerDegrees,
                    const glm::vec3& scale) {
    // The rightmost matrix acts first: scale, then turn, then move. With scale 2, no turn and
    // position (5, 0, 0), the point (1, 0, 0) lands at x = 7.
    return glm::translate(glm::mat4(1.0f), position) *
           glm::mat4_cast(lumo::Transform::FromEulerDegrees(eulerDegrees)) *
           glm::scale(glm::mat4(1.0f), scale);
}

MeshBuilder& MeshBuilder::Add(const lumo::gfx::MeshData& part, const glm::mat4& transform,
                              const glm::vec4& color) {
    const std::size_t count = part.positions.size();
    LUMO_CHECK(part.topology == lumo::gfx::Topology::Triangles && !part.indices.empty(),
               "a merged part must be an indexed triangle mesh");
    LUMO_CHECK(part.normals.size() == count, "a merged part needs a normal per vertex, it has " +
                                                 std::to_string(part.normals.size()) + " for " +
                                                 std::to_string(count) + " vertices");
    // Read before any vertex is pushed: with 24 vertices already merged, the part's index 3
    // becomes 27.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // The transform needs an inverse, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < count; ++i) {
        mesh.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        mesh.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
        // Parts without uvs or colours still push a value, which keeps the arrays parallel;
        // ComputeTangents throws if the uv count differs from the vertex count.
        mesh.uvs.push_back(part.uvs.empty() ? glm::vec2(0.0f) : part.uvs[i]);
        mesh.colors.push_back(part.colors.empty() ? color : part.colors[i] * color);
    }
    // Scale (-1, 1, 1) has determinant -1 and swaps two corners of each triangle; (-1, -1, 1) has
    // +1, a half turn, and keeps the order.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const std::uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        if (mirrored)
            mesh.indices.insert(mesh.indices.end(), {base + a, base + c, base + b});
        else
            mesh.indices.insert(mesh.indices.end(), {base + a, base + b, base + c});
    }
    return *this;
}

MeshBuilder& MeshBuilder::EndSubmesh() {
    // Submeshes lie end to end in the index array: 36 indices and then 12 more give {0, 36} and
    // {36, 12}.
    const std::uint32_t first =
        mesh.submeshes.empty() ? 0 : mesh.submeshes.back().first + mesh.submeshes.back().count;
    mesh.submeshes.push_back({first, static_cast<std::uint32_t>(mesh.indices.size()) - first});
    return *this;
}

lumo::gfx::MeshData MeshBuilder::Build() && {
    if (!mesh.submeshes.empty()) EndSubmesh();
    ComputeTangents(mesh);
    return std::move(mesh);
}

}  // namespace scenes::content
