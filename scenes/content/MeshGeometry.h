#pragma once
#include "engine/gfx/MeshData.h"

namespace scenes::content {

// Smooth normals from the triangles, area-weighted; vertices at the same position (the seams
// of a sphere's uvs) share one normal, so displaced shapes show no seam.
void ComputeNormals(lumo::gfx::MeshData& mesh);
// Tangents along increasing u, with w the sign that makes cross(normal, tangent) * w run along
// increasing v, as the Standard shader's normal mapping reads them. Needs normals and uvs.
void ComputeTangents(lumo::gfx::MeshData& mesh);

// Uvs in metres over each vertex's face, from its position and normal: u level along the face
// and v up it (x and z on level faces), so that a tiling picture keeps one size and lines up
// across parts in the same plane. Flat faces only: vertices carry their face's normal.
void ProjectUvs(lumo::gfx::MeshData& mesh);

}  // namespace scenes::content
