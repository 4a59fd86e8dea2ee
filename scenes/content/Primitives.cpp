/*
 * Makes basic shapes as indexed triangle meshes, wound so that the cross product of a triangle's
 * edges points out of its front. The cylinder and plane are one unit across and centred on the
 * origin, to be sized by a transform; the panel keeps the corners it is given. The plane and lumpy
 * sphere come with tangents, while the cylinder and panel leave theirs to a later step such as
 * MeshBuilder::Build.
 */
#include "scenes/content/Primitives.h"

#include <cmath>
#include <string>

#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Error.h"
#include "scenes/content/MeshGeometry.h"
#include "scenes/content/Noise.h"

namespace scenes::content {

using lumo::gfx::MeshData;

// Top scale 1 gives a straight cylinder, 0 a cone, and values above 1 flare outwards.
MeshData MakeCylinder(int segments, float topScale) {
    LUMO_CHECK(segments >= 3,
               "a cylinder needs at least 3 segments, got " + std::to_string(segments));
    LUMO_CHECK(topScale >= 0.0f, "a cylinder's top scale is negative: " + std::to_string(topScale));
    MeshData mesh;
    const float bottom = 0.5f, top = 0.5f * topScale;
    // The side's normal leans up as much as the radius shrinks along the height.
    const float lean = bottom - top;
    // Runs one step past the last segment so the seam has two columns at the same place, one with
    // u = 0 and one with u = 1. With a shared column the last segment would squeeze the whole
    // picture in backwards.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / segments;
        const float angle = 2.0f * glm::pi<float>() * u;
        const glm::vec3 around(std::sin(angle), 0.0f, std::cos(angle));
        // The height is 1, so the lean is the slope itself. For a cone at angle 0 the side runs
        // along (0, 1, -0.5) and the normal along (0, 0.5, 1), whose dot product is 0.
        const glm::vec3 normal = glm::normalize(around + glm::vec3(0, lean, 0));
        mesh.positions.insert(mesh.positions.end(), {around * bottom + glm::vec3(0, -0.5f, 0),
                                                     around * top + glm::vec3(0, 0.5f, 0)});
        mesh.normals.insert(mesh.normals.end(), {normal, normal});
        mesh.uvs.insert(mesh.uvs.end(), {{u, 0.0f}, {u, 1.0f}});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Bottom and top vertices alternate, so segment 2 uses 4 and 6 below, 5 and 7 above.
        const std::uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        mesh.indices.insert(mesh.indices.end(), {b0, b1, t1, b0, t1, t0});
    }
    // Caps get vertices of their own, because sharing the side's would mix the two normals and
    // round off the rim.
    const auto cap = [&](float y, float radius, float facing) {
        const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.push_back({0, y, 0});
        mesh.normals.push_back({0, facing, 0});
        mesh.uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const float angle = 2.0f * glm::pi<float>() * i / segments;
            const glm::vec2 ring(std::sin(angle), std::cos(angle));
            mesh.positions.push_back({ring.x * radius, y, ring.y * radius});
            mesh.normals.push_back({0, facing, 0});
            mesh.uvs.push_back(0.5f + 0.5f * ring);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = centre + 1 + i;
            // The ring has no doubled seam vertex, so the last triangle wraps to the first: with 8
            // segments, i = 7 gives centre + 1.
            const std::uint32_t b = centre + 1 + (i + 1) % static_cast<std::uint32_t>(segments);
            if (facing > 0)
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        }
    };
    cap(-0.5f, bottom, -1.0f);
    // A cone's tip has no radius, and a cap there would be nothing but triangles without area.
    if (top > 0.0f) cap(0.5f, top, 1.0f);
    return mesh;
}

MeshData MakeLumpySphere(std::uint32_t seed, float roughness, int longitudeSegments,
                         int latitudeSegments) {
    MeshData sphere = lumo::gfx::MakeSphere(longitudeSegments, latitudeSegments);
    const Noise noise(seed);
    // Somewhere else in the noise for each seed, so the shapes do not repeat.
    const glm::vec3 offset(RandomRange(seed, 0, 0, 100), RandomRange(seed, 1, 0, 100),
                           RandomRange(seed, 2, 0, 100));
    // Noise is read by direction alone, so doubled seam vertices move together and ComputeNormals
    // can still join them. Roughness 0.2 keeps each radius between about 0.8 and 1.2 times the
    // original.
    for (glm::vec3& p : sphere.positions)
        p *= 1.0f + roughness * noise.Fbm(glm::normalize(p) * 1.6f + offset, 4, 0.55f);
    // The sphere's own normals no longer fit the displaced surface, and the tangents are squared
    // against the new ones, so this order matters.
    ComputeNormals(sphere);
    ComputeTangents(sphere);
    return sphere;
}

MeshData MakePlane(int cells) {
    LUMO_CHECK(cells >= 1, "a plane needs at least one cell a side, got " + std::to_string(cells));
    MeshData mesh;
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / cells, static_cast<float>(z) / cells);
            mesh.positions.push_back({uv.x - 0.5f, 0.0f, uv.y - 0.5f});
            mesh.normals.push_back({0, 1, 0});
            // v runs along +z, which is -cross(normal, tangent) in this left-handed world.
            mesh.tangents.push_back({1, 0, 0, -1});
            mesh.uvs.push_back(uv);
        }
    }
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            const std::uint32_t a = z * row + x, b = a + row;  // b: one row further along +z
            // With 2 cells a side a row holds 3 vertices, so the cell at x = 1, z = 1 has a = 4, b
            // = 7 and triangles 4, 7, 5 and 5, 7, 8, both facing up.
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

// The corners must be flat and convex, with the first three not in one line, since those alone set
// the normal. Their order decides which side is the front. No uvs are made; ProjectUvs can add
// them from the flat normals.
MeshData MakePanel(std::span<const glm::vec3> corners) {
    LUMO_CHECK(corners.size() >= 3,
               "a panel needs 3 corners or more, got " + std::to_string(corners.size()));
    MeshData panel;
    const glm::vec3 normal =
        glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    panel.positions.assign(corners.begin(), corners.end());
    panel.normals.assign(corners.size(), normal);
    // A fan round corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        panel.indices.insert(panel.indices.end(), {0, i, i + 1});
    return panel;
}

}  // namespace scenes::content
