#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"

namespace scenes::content {
namespace {

using glm::vec3;

// Every triangle's winding agrees with its vertices' normals: its fronts face out.
void ExpectFrontsAlongNormals(const lumo::gfx::MeshData& mesh, const char* what) {
    int against = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]];
        const vec3 c = mesh.positions[mesh.indices[i + 2]];
        const vec3 face = glm::cross(b - a, c - a);
        // Slivers at a sphere's poles have no direction worth the name.
        const float edge = std::max(glm::length(b - a), glm::length(c - a));
        if (glm::length(face) < 1e-6f * edge * edge) continue;
        against += glm::dot(face, mesh.normals[mesh.indices[i]]) < 0.0f;
    }
    EXPECT_EQ(against, 0) << what;
}

// Merging adds up vertices and indices, moves positions by each transform, turns normals by the
// inverse transpose (a box squashed along y keeps its slanted side's normal perpendicular to it)
// and, for a mirroring transform, turns the winding round so the fronts stay out.
TEST(MeshBuilderTest, MergesPartsWithTransformedNormalsAndColours) {
    const lumo::gfx::MeshData cube = lumo::gfx::MakeCube();
    const glm::mat4 moved = Placement({5, 0, 0});
    // Turned 45 degrees about z, then squashed to a quarter along world y.
    const glm::mat4 squashed =
        glm::scale(glm::mat4(1.0f), vec3(1, 0.25f, 1)) * Placement({}, {0, 0, 45});
    const glm::mat4 mirrored = Placement({0, 0, -5}, {}, {-1, 1, 1});
    MeshBuilder builder;
    builder.Add(cube, moved, {1, 0, 0, 1}).Add(cube, squashed).Add(cube, mirrored);
    const lumo::gfx::MeshData merged = std::move(builder).Build();

    ASSERT_EQ(merged.positions.size(), 3 * cube.positions.size());
    ASSERT_EQ(merged.indices.size(), 3 * cube.indices.size());
    EXPECT_EQ(merged.normals.size(), merged.positions.size());
    EXPECT_EQ(merged.tangents.size(), merged.positions.size());
    EXPECT_EQ(merged.colors.size(), merged.positions.size());
    EXPECT_EQ(merged.positions[0], cube.positions[0] + vec3(5, 0, 0));
    EXPECT_EQ(merged.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(merged.colors[cube.positions.size()], glm::vec4(1));

    // The turned cube's +x face: its normal (1, 1, 0) / sqrt 2 after the turn, squashed, leans
    // up four times as much as across; each of its edges stays perpendicular to it.
    const std::size_t second = cube.positions.size();
    const vec3 normal = merged.normals[second];
    EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
    EXPECT_NEAR(normal.y / normal.x, 4.0f, 1e-4f);
    for (int corner = 1; corner < 4; ++corner)
        EXPECT_NEAR(glm::dot(merged.positions[second + corner] - merged.positions[second], normal),
                    0.0f, 1e-5f);
    ExpectFrontsAlongNormals(merged, "merged cubes");
}

// The cylinder and cone, and every prop built from parts, face out everywhere (cards face along
// the normals they are lit by), and props stay at mobile-game triangle counts.
TEST(MeshBuilderTest, PrimitivesAndPropsFaceOutAtModestTriangleCounts) {
    const vec3 path[] = {{0, 0, 0}, {0, 0, 8}, {4, 0, 14}};
    const vec3 tufts[10] = {};
    struct Case {
        const char* name;
        lumo::gfx::MeshData mesh;
        std::size_t minTriangles, maxTriangles;
    };
    const Case cases[] = {{"cylinder", MakeCylinder(12), 48, 48},
                          {"cone", MakeCylinder(12, 0.0f), 36, 36},
                          {"rock", MakeRock(1), 500, 2000},
                          {"pier", MakePier(path, 1), 300, 3000},
                          {"hut", MakeHut(1), 300, 3000},
                          {"building", MakeBuilding(1, 3, 10, 8), 300, 5000},
                          {"tree", MakeTree(1), 400, 1500},
                          {"bush", MakeBush(1), 20, 60},
                          {"grass tufts", MakeGrassTufts(tufts, 1), 40, 40}};
    for (const Case& c : cases) {
        const std::size_t triangles = c.mesh.indices.size() / 3;
        EXPECT_GE(triangles, c.minTriangles) << c.name;
        EXPECT_LE(triangles, c.maxTriangles) << c.name;
        ExpectFrontsAlongNormals(c.mesh, c.name);
    }
}

// A tree is its wood and then its leaf cards, as two submeshes covering every triangle once; the
// wood reaches below the ground line, so a tree on a slope shows no gap under its foot.
TEST(MeshBuilderTest, ATreeIsWoodThenLeavesStandingInTheGround) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        const lumo::gfx::MeshData tree = MakeTree(seed);
        ASSERT_EQ(tree.submeshes.size(), 2u) << seed;
        EXPECT_EQ(tree.submeshes[0].first, 0u);
        EXPECT_EQ(tree.submeshes[1].first, tree.submeshes[0].count);
        EXPECT_EQ(tree.submeshes[1].first + tree.submeshes[1].count, tree.indices.size());
        float lowestWood = 0.0f, lowestLeaf = 1e9f;
        for (std::uint32_t i = 0; i < tree.indices.size(); ++i) {
            const float y = tree.positions[tree.indices[i]].y;
            if (i < tree.submeshes[0].count)
                lowestWood = std::min(lowestWood, y);
            else
                lowestLeaf = std::min(lowestLeaf, y);
        }
        EXPECT_LE(lowestWood, -0.35f) << seed;
        EXPECT_GT(lowestLeaf, 1.5f) << seed << ": leaves hang clear of the ground";
    }
}

}  // namespace
}  // namespace scenes::content
