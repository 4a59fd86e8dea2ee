#pragma once
#include <span>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/MeshData.h"

namespace scenes::content {

// Shapes made from outlines and paths, for props turned, bent or draped. Their uvs run in
// metres, so a texture that tiles in metres keeps its scale on them.

// A point of a lathe's outline: its distance from the y axis, its height and its colour.
struct ProfilePoint {
    float radius = 0.0f;
    float y = 0.0f;
    glm::vec4 color{1.0f};
};

// The outline, from bottom to top, turned about the y axis in `segments`. Normals are smooth
// across a point and creased where a point is given twice, which is also how a colour changes
// sharply. A point of radius 0 closes the shape there.
lumo::gfx::MeshData MakeLathe(std::span<const ProfilePoint> profile, int segments);

// A tube of `radius` with `sides` along the path, its ends open; a closed one joins its last
// point back to its first (a ring).
lumo::gfx::MeshData MakeTube(std::span<const glm::vec3> path, float radius, int sides,
                             bool closed = false);

// A box of `size` around the origin.
lumo::gfx::MeshData MakeBox(const glm::vec3& size);

// A two-sided sheet through a grid of points, `columns` to a row, with normals from the grid.
lumo::gfx::MeshData MakeSheet(std::span<const glm::vec3> points, int columns);

}  // namespace scenes::content
