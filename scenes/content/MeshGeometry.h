#pragma once
#include "engine/gfx/MeshData.h"

namespace scenes::content {

// Smooth normals from the triangles, area-weighted; vertices at the same position (the seams
// of a sphere's uvs) share one normal, so displaced shapes show no seam.
void ComputeNormals(lumo::gfx::MeshData& mesh);
// Tangents along increasing u, with w the sign that makes cross(normal, tangent) * w run along
// increasing v, as the Standard shader's normal mapping reads them. Needs normals and uvs.
void ComputeTangents(lumo::gfx::MeshData& mesh);

}  // namespace scenes::content
