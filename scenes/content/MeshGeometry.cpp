/*
 * Derives per-vertex normals, tangents and uvs from a mesh's positions and indexed triangles,
 * writing them back into the same mesh. The steps feed each other: uv projection reads normals,
 * and tangents read both normals and uvs, so normals come first and tangents last. Moving vertices
 * afterwards leaves the earlier results stale.
 */
#include "scenes/content/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <glm/common.hpp>
#include <glm/ext/vector_int3.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Error.h"

namespace scenes::content {
namespace {

// Positions times this must fit a 32-bit int, so coordinates have to stay within about 21 km of
// the origin (2^31 / 1e5 is about 21,474).
constexpr float WELD_STEPS_PER_METRE = 1e5f;

// Crosses n with the x axis unless n lies close to it, where the product would shrink towards zero
// and could not be normalised. For n = (1, 0, 0) the y axis is used and gives (0, 0, -1).
glm::vec3 Orthogonal(glm::vec3 n) {
    return std::abs(n.x) < 0.9f ? glm::normalize(glm::cross(glm::vec3(1, 0, 0), n))
                                : glm::normalize(glm::cross(glm::vec3(0, 1, 0), n));
}

}  // namespace

void ComputeNormals(lumo::gfx::MeshData& mesh) {
    const std::size_t count = mesh.positions.size();
    std::vector<glm::vec3> sums(count, glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const glm::vec3& pa = mesh.positions[a];
        // Twice the area along the normal: big triangles weigh more.
        const glm::vec3 n = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    // Vertices sorted by position, to a hundredth of a millimetre (a sphere's pole vertices
    // differ by rounding), so equal ones sit together and pool their sums.
    std::vector<glm::ivec3> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = glm::ivec3(glm::round(mesh.positions[i] * WELD_STEPS_PER_METRE));
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    // Comparing whole-number keys gives the consistent order std::sort requires, which comparing
    // floats within a tolerance would not.
    const auto less = [&](std::uint32_t l, std::uint32_t r) {
        const glm::ivec3 &a = keys[l], &b = keys[r];
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    };
    std::sort(order.begin(), order.end(), less);
    // Up is the fallback for vertices that no triangle uses or whose summed normals cancel, as
    // those have no length to divide by.
    mesh.normals.assign(count, glm::vec3(0, 1, 0));
    // Each pass takes one run [first, last) of equal keys, adds up its sums and writes the same
    // normal to every vertex in it.
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first + 1;
        glm::vec3 sum = sums[order[first]];
        while (last < count && keys[order[last]] == keys[order[first]]) sum += sums[order[last++]];
        const float length = glm::length(sum);
        for (std::size_t i = first; i < last; ++i)
            if (length > 0.0f) mesh.normals[order[i]] = sum / length;
        first = last;
    }
}

void ComputeTangents(lumo::gfx::MeshData& mesh) {
    const std::size_t count = mesh.positions.size();
    LUMO_CHECK(mesh.normals.size() == count && mesh.uvs.size() == count,
               "tangents need a normal and a uv per vertex");
    std::vector<glm::vec3> alongU(count, glm::vec3(0.0f)), alongV(count, glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const glm::vec3 e1 = mesh.positions[b] - mesh.positions[a];
        const glm::vec3 e2 = mesh.positions[c] - mesh.positions[a];
        const glm::vec2 d1 = mesh.uvs[b] - mesh.uvs[a], d2 = mesh.uvs[c] - mesh.uvs[a];
        const float det = d1.x * d2.y - d2.x * d1.y;
        // A triangle with no area in uv space gives no direction and would divide by nearly zero.
        // Its vertices may still get one from neighbouring triangles.
        if (std::abs(det) < 1e-12f) continue;
        // Solves e1 = d1.x * u + d1.y * v and e2 = d2.x * u + d2.y * v for the directions in which
        // u and v grow. With e1 = (2, 0, 0), d1 = (1, 0), e2 = (0, 0, 3), d2 = (0, 1), det is 1
        // and the results are (2, 0, 0) and (0, 0, 3).
        const glm::vec3 u = (e1 * d2.y - e2 * d1.y) / det;
        const glm::vec3 v = (e2 * d1.x - e1 * d2.x) / det;
        for (const std::uint32_t k : {a, b, c}) {
            alongU[k] += u;
            alongV[k] += v;
        }
    }
    mesh.tangents.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 n = mesh.normals[i];
        // Averaging over triangles can tilt the sum out of the surface, so the part along the
        // normal is taken off.
        glm::vec3 t = alongU[i] - n * glm::dot(n, alongU[i]);
        // Without uvs to follow (degenerate or absent), any tangent across the normal will do.
        t = glm::dot(t, t) > 1e-20f ? glm::normalize(t) : Orthogonal(n);
        const float w = glm::dot(glm::cross(n, t), alongV[i]) < 0.0f ? -1.0f : 1.0f;
        mesh.tangents[i] = glm::vec4(t, w);
    }
}

void ProjectUvs(lumo::gfx::MeshData& mesh) {
    LUMO_CHECK(mesh.normals.size() == mesh.positions.size(), "uvs from faces need their normals");
    mesh.uvs.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 n = mesh.normals[i], p = mesh.positions[i];
        const glm::vec3 level(n.z, 0.0f, -n.x);  // up x n
        // For a unit normal this means within about 0.06 degrees of straight up or down, where no
        // level direction across the face can be told.
        if (glm::dot(level, level) < 1e-6f) {
            mesh.uvs[i] = {p.x, p.z};
            continue;
        }
        const glm::vec3 u = glm::normalize(level);
        // On a wall facing +z, u is +x and v is +y, so the point (3, 2, 5) gets uv (3, 2).
        mesh.uvs[i] = {glm::dot(p, u), glm::dot(p, glm::normalize(glm::cross(n, u)))};
    }
}

}  // namespace scenes::content
