#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/MeshData.h"

namespace scenes::content {

// Moves a part as a transform would: scaled, turned by Euler degrees (the world's z, x, y order)
// and put at `position`.
glm::mat4 Placement(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                    const glm::vec3& scale = glm::vec3(1.0f));

// Merges parts, each placed by a transform and tinted by a colour, into one mesh, so that a pier
// of many planks and posts draws as one. The result has positions, normals, uvs, colours and
// tangents (from the uvs); parts meant for different materials go in submeshes of their own.
class MeshBuilder {
public:
    // The part's positions go through `transform`, its normals through the inverse transpose
    // (so a squashed box keeps perpendicular normals); a mirroring transform turns its winding
    // round so its fronts stay fronts. Its colours (white without) are multiplied by `color`.
    // Throws when the part is not an indexed triangle mesh with normals.
    MeshBuilder& Add(const lumo::gfx::MeshData& part, const glm::mat4& transform = glm::mat4(1.0f),
                     const glm::vec4& color = glm::vec4(1.0f));
    // The parts added since the last submesh ended make a submesh; those added after it make
    // the next (Build ends the last). Without a call the mesh is one submesh, as by default.
    MeshBuilder& EndSubmesh();
    lumo::gfx::MeshData Build() &&;

private:
    lumo::gfx::MeshData mesh;
};

}  // namespace scenes::content
