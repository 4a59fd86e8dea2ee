/*
 * Builds three ready-made meshes on the CPU: a quad, a cube and a sphere. Each maker fills
 * positions, normals and uvs in step, one of each per vertex, then adds index triples that wind so
 * that cross(b - a, c - a) points along the outward normal. The makers share no state and return
 * their mesh by value.
 */
#include "engine/gfx/MeshData.h"

#include <cmath>

#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Error.h"

namespace lumo::gfx {

MeshData MakeQuad() {
    MeshData quad;
    quad.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    quad.normals.assign(4, {0, 0, 1});
    quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    return quad;
}

// Each face gets its own four vertices, 24 in all, because the three faces that meet at a corner
// need different normals and uvs there.
MeshData MakeCube() {
    MeshData cube;
    // One face per axis direction; u and v span the face so that u x v = normal.
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    const glm::vec3 us[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (int face = 0; face < 6; ++face) {
        const glm::vec3 n = normals[face];
        const glm::vec3 u = us[face];
        // For the first face, n = (1, 0, 0) and u = (0, 0, -1) give v = (0, 1, 0), so its corner
        // (0, 0) lands at (0.5, -0.5, 0.5).
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(cube.positions.size());
        const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const glm::vec2& corner : corners) {
            cube.positions.push_back(0.5f * n + (corner.x - 0.5f) * u + (corner.y - 0.5f) * v);
            cube.normals.push_back(n);
            cube.uvs.push_back(corner);
        }
        cube.indices.insert(cube.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return cube;
}

MeshData MakeSphere(int longitudeSegments, int latitudeSegments) {
    LUMO_CHECK(longitudeSegments >= 3 && latitudeSegments >= 2,
               "a sphere needs at least 3x2 segments, got " + std::to_string(longitudeSegments) +
                   "x" + std::to_string(latitudeSegments));
    MeshData sphere;
    const float pi = glm::pi<float>();
    for (int lat = 0; lat <= latitudeSegments; ++lat) {
        const float v = static_cast<float>(lat) / latitudeSegments;
        const float polar = pi * (1.0f - v);  // from the south pole up
        // The last column repeats the first one's positions with u = 1 instead of 0; sharing them
        // would squeeze the whole texture backwards into the last segment.
        for (int lon = 0; lon <= longitudeSegments; ++lon) {
            const float u = static_cast<float>(lon) / longitudeSegments;
            const float azimuth = 2.0f * pi * u;
            const glm::vec3 n(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                              std::sin(polar) * std::cos(azimuth));
            sphere.positions.push_back(0.5f * n);
            sphere.normals.push_back(n);
            sphere.uvs.push_back({u, v});
        }
    }
    // Vertices per row, counting the repeated column: 24 segments make rows of 25, so b sits 25
    // after a, straight above it.
    const auto row = static_cast<std::uint32_t>(longitudeSegments + 1);
    for (std::uint32_t lat = 0; lat < static_cast<std::uint32_t>(latitudeSegments); ++lat) {
        for (std::uint32_t lon = 0; lon < static_cast<std::uint32_t>(longitudeSegments); ++lon) {
            const std::uint32_t a = lat * row + lon;
            const std::uint32_t b = a + row;
            sphere.indices.insert(sphere.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    return sphere;
}

}  // namespace lumo::gfx
