#pragma once
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/gfx/MeshData.h"

namespace scenes::content {

// Primitives beside the engine's quad, cube and sphere, with normals and uvs, around the
// origin at the same unit size.

// A cylinder of diameter 1 from y = -0.5 to 0.5 whose top is `topScale` times as wide: 0 makes
// a cone (without a top cap). Sides are smooth; caps are flat.
lumo::gfx::MeshData MakeCylinder(int segments = 12, float topScale = 1.0f);
// A sphere of diameter about 1 whose surface is pushed in and out by 3D noise of the seed
// (`roughness` of the radius either way), with smooth normals and tangents.
lumo::gfx::MeshData MakeLumpySphere(std::uint32_t seed, float roughness, int longitudeSegments,
                                    int latitudeSegments);
// A 1x1 square in the XZ plane facing +y, `cells` quads a side; uvs run 0..1 along x and z.
lumo::gfx::MeshData MakePlane(int cells);

// A flat convex polygon through `corners` (3 or more), counter-clockwise seen from its front,
// with its face's normal and no uvs.
lumo::gfx::MeshData MakePanel(std::span<const glm::vec3> corners);

}  // namespace scenes::content
