/*
 * Turns outlines, paths and point grids into indexed triangle meshes. The lathe, tube and sheet
 * lay their vertices out row by row and compute indices from row and column, so the vertex loops
 * and the index arithmetic have to change together. Lathe and tube repeat the first vertex of a
 * ring at its end, where the uv has run a full turn. Their inputs are checked before any of that
 * arithmetic, which would wrap round on too few points.
 */
#include "scenes/content/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Error.h"

namespace scenes::content {
namespace {

using glm::vec2;
using glm::vec3;
using lumo::gfx::MeshData;

// Two triangles over a quad of a grid whose vertices run `stride` to a row.
void AddQuads(MeshData& mesh, std::uint32_t base, std::uint32_t rows, std::uint32_t columns,
              std::uint32_t stride) {
    // `rows` and `columns` count quads, one fewer than the vertices each way. With base 0 and
    // stride 4, the quad at row 1, column 2 has corners 6, 7, 10 and 11 and gives (6, 7, 11) and
    // (6, 11, 10). The front is the side that column direction cross row direction points to.
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t c = 0; c < columns; ++c) {
            const std::uint32_t a = base + r * stride + c, b = a + 1, d = a + stride, e = d + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, e, a, e, d});
        }
}

vec3 AnyPerpendicular(const vec3& v) {
    // `v` must be of unit length. Close to vertical, its cross product with the y axis would
    // shrink to nothing, so the x axis takes over from 0.9 on.
    return glm::normalize(glm::cross(std::abs(v.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0), v));
}

}  // namespace

MeshData MakeLathe(std::span<const ProfilePoint> profile, int segments) {
    LUMO_CHECK(profile.size() >= 2 && segments >= 3,
               "a lathe needs two outline points and three segments, got " +
                   std::to_string(profile.size()) + " and " + std::to_string(segments));
    MeshData mesh;
    const auto count = static_cast<std::uint32_t>(profile.size());
    // One vertex more than segments: the last stands where the first does but has u at the full
    // girth, so the texture does not run backwards over the final segment.
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    float maxRadius = 0.0f, arc = 0.0f;
    for (const ProfilePoint& p : profile) maxRadius = std::max(maxRadius, p.radius);
    // u is scaled by the widest ring throughout: the texture is true to size there and squeezed
    // where the outline narrows.
    const float around = 2.0f * glm::pi<float>() * maxRadius;
    for (std::uint32_t k = 0; k < count; ++k) {
        // Out of the outline, as the segments on either side of the point see it; a repeated
        // point has a segment on one side only, so the normal creases there.
        vec2 normal(0.0f);
        // Signed, because the segment before point 0 is -1, which the range check then skips.
        for (std::int64_t s = std::int64_t(k) - 1; s <= std::int64_t(k); ++s) {
            if (s < 0 || s + 1 >= count) continue;
            const vec2 d(profile[s + 1].radius - profile[s].radius,
                         profile[s + 1].y - profile[s].y);
            // The segment turned a quarter: going straight up, (0, 1) gives (1, 0), outwards;
            // going out from the axis along a bottom cap, (0.5, 0) gives (0, -1), downwards. A
            // segment of no length has no direction and adds nothing.
            if (glm::length(d) > 1e-6f) normal += glm::normalize(vec2(d.y, -d.x));
        }
        // Falls back to straight outwards when the two segments double back and cancel out.
        normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : vec2(1, 0);
        // v is the distance walked along the outline; a repeated point adds 0, so the texture runs
        // on across a crease.
        if (k > 0)
            arc += glm::length(
                vec2(profile[k].radius - profile[k - 1].radius, profile[k].y - profile[k - 1].y));
        for (std::uint32_t i = 0; i < ring; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = 2.0f * glm::pi<float>() * u;
            const vec3 out(std::sin(angle), 0.0f, std::cos(angle));
            mesh.positions.push_back(out * profile[k].radius + vec3(0, profile[k].y, 0));
            mesh.normals.push_back(out * normal.x + vec3(0, normal.y, 0));
            mesh.uvs.push_back({u * around, arc});
            mesh.colors.push_back(profile[k].color);
        }
    }
    for (std::uint32_t k = 0; k + 1 < count; ++k) {
        const float length = glm::length(
            vec2(profile[k + 1].radius - profile[k].radius, profile[k + 1].y - profile[k].y));
        // Nothing to cover between the two copies of a repeated point.
        if (length < 1e-6f) continue;
        for (std::uint32_t i = 0; i < ring - 1; ++i) {
            // Fronts face outwards for an outline given from bottom to top; one given downwards
            // would turn both faces and normals inwards.
            const std::uint32_t a = k * ring + i, b = a + 1, c = b + ring, d = a + ring;
            // A ring of radius 0 is one point: only one triangle of its quads has an area.
            if (profile[k].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, b, c});
            if (profile[k + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, c, d});
        }
    }
    return mesh;
}

MeshData MakeTube(std::span<const vec3> path, float radius, int sides, bool closed) {
    LUMO_CHECK(path.size() >= 2 && sides >= 3,
               "a tube needs two path points and three sides, got " + std::to_string(path.size()) +
                   " and " + std::to_string(sides));
    MeshData mesh;
    const auto count = static_cast<std::uint32_t>(path.size());
    // A closed tube gets an extra ring on top of its first, so v can reach the full length instead
    // of jumping back to 0.
    const std::uint32_t rings = closed ? count + 1 : count;
    const auto ring = static_cast<std::uint32_t>(sides + 1);
    // Beyond the ends, a closed path wraps (-1 is the last point, `count` the first) and an open
    // one stays on its end point, which makes the end tangents one-sided.
    const auto at = [&](std::int64_t k) {
        return path[static_cast<std::size_t>(closed ? (k + count) % count
                                                    : std::clamp<std::int64_t>(k, 0, count - 1))];
    };
    vec3 normal(0.0f);
    float along = 0.0f;
    for (std::uint32_t k = 0; k < rings; ++k) {
        // The points before and after must differ, or there is no direction to normalise.
        const vec3 tangent = glm::normalize(at(k + 1) - at(std::int64_t(k) - 1));
        // Carried along the path, so the tube does not twist; a ring ends on its first frame.
        if (k == 0)
            normal = AnyPerpendicular(tangent);
        else if (k < count)
            normal = glm::normalize(normal - tangent * glm::dot(normal, tangent));
        else
            normal = mesh.normals[0];
        const vec3 binormal = glm::cross(tangent, normal);
        // For the extra ring of a closed tube this adds the stretch from the last point back to
        // the first.
        if (k > 0) along += glm::length(at(k) - at(k - 1));
        for (std::uint32_t j = 0; j < ring; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(sides);
            const float angle = 2.0f * glm::pi<float>() * u;
            // At j = 0 this is the frame's normal itself, which is why a closing ring can read the
            // first frame back from `mesh.normals[0]`.
            const vec3 out = normal * std::cos(angle) + binormal * std::sin(angle);
            mesh.positions.push_back(at(k) + out * radius);
            mesh.normals.push_back(out);
            mesh.uvs.push_back({u * 2.0f * glm::pi<float>() * radius, along});
        }
    }
    // Around the ring, then along the path: fronts out.
    for (std::uint32_t k = 0; k + 1 < rings; ++k)
        for (std::uint32_t j = 0; j < ring - 1; ++j) {
            const std::uint32_t a = k * ring + j, b = a + 1, c = b + ring, d = a + ring;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    return mesh;
}

// Each face has four vertices of its own, 24 in all, since a corner shared by three faces could
// not hold their three flat normals.
MeshData MakeBox(const vec3& size) {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.0f, 1.0f}) {
            // Taken in cyclic order so that u cross v gives +axis: for y (1) they are z and x.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto base = static_cast<std::uint32_t>(mesh.positions.size());
            for (const vec2 corner : {vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, 1)}) {
                vec3 p(0.0f), n(0.0f);
                p[axis] = 0.5f * side * size[axis];
                p[u] = 0.5f * corner.x * size[u];
                p[v] = 0.5f * corner.y * size[v];
                n[axis] = side;
                mesh.positions.push_back(p);
                mesh.normals.push_back(n);
                // Measured from the middle of the face, so uvs go negative on one half.
                mesh.uvs.push_back({p[u], p[v]});
            }
            // cross(u, v) is the axis: counter-clockwise corners face it.
            if (side > 0)
                mesh.indices.insert(mesh.indices.end(),
                                    {base, base + 1, base + 2, base, base + 2, base + 3});
            else
                mesh.indices.insert(mesh.indices.end(),
                                    {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    return mesh;
}

MeshData MakeSheet(std::span<const vec3> points, int columns) {
    LUMO_CHECK(columns >= 2 && points.size() % static_cast<std::size_t>(columns) == 0 &&
                   points.size() >= 2 * static_cast<std::size_t>(columns),
               "a sheet needs whole rows of two points at least, got " +
                   std::to_string(points.size()) + " points in rows of " + std::to_string(columns));
    const auto cols = static_cast<std::uint32_t>(columns);
    const auto rows = static_cast<std::uint32_t>(points.size()) / cols;
    // Clamped at the borders, so the normals there come from the one neighbour that exists.
    const auto p = [&](std::int64_t r, std::int64_t c) {
        return points[static_cast<std::size_t>(std::clamp<std::int64_t>(r, 0, rows - 1) * cols +
                                               std::clamp<std::int64_t>(c, 0, cols - 1))];
    };
    MeshData mesh;
    // The points are written twice, once for each side, because the two sides need opposite
    // normals.
    for (const float facing : {1.0f, -1.0f}) {
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        // A running length for every column, carried from row to row, so v follows the drape of
        // its own column.
        std::vector<float> rowArc(cols, 0.0f);
        for (std::uint32_t r = 0; r < rows; ++r) {
            float columnArc = 0.0f;
            for (std::uint32_t c = 0; c < cols; ++c) {
                if (c > 0) columnArc += glm::length(p(r, c) - p(r, c - 1));
                if (r > 0) rowArc[c] += glm::length(p(r, c) - p(r - 1, c));
                const auto row = static_cast<std::int64_t>(r),
                           column = static_cast<std::int64_t>(c);
                // Column direction cross row direction, the same order that AddQuads winds by, so
                // normals and fronts agree.
                const vec3 n = glm::cross(p(row, column + 1) - p(row, column - 1),
                                          p(row + 1, column) - p(row - 1, column));
                mesh.positions.push_back(p(r, c));
                // Where neighbouring points coincide or line up the cross product vanishes, and a
                // vertical normal stands in.
                mesh.normals.push_back(glm::length(n) > 1e-9f ? facing * glm::normalize(n)
                                                              : vec3(0, facing, 0));
                mesh.uvs.push_back({columnArc, rowArc[c]});
            }
        }
        // Marks where this side's indices begin, so the swap below leaves the front's triangles
        // alone.
        const std::size_t first = mesh.indices.size();
        AddQuads(mesh, base, rows - 1, cols - 1, cols);
        // Swapping two corners reverses a triangle: (a, b, e) becomes (a, e, b) and is seen from
        // behind.
        if (facing < 0)
            for (std::size_t i = first; i + 2 < mesh.indices.size(); i += 3)
                std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
    return mesh;
}

}  // namespace scenes::content
