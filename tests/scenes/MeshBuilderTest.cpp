#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <glm/geometric.hpp>

#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"
#include "scenes/content/Shapes.h"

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
    const vec3 octagon[] = {{0, 0, 2},  {1.4f, 0, 1.4f},   {2, 0, 0},  {1.4f, 0, -1.4f},
                            {0, 0, -2}, {-1.4f, 0, -1.4f}, {-2, 0, 0}, {-1.4f, 0, 1.4f}};
    const HouseMeshes house = MakeHouse(1, 3, 9, 8);
    const vec3 tufts[10] = {};
    struct Case {
        const char* name;
        lumo::gfx::MeshData mesh;
        std::size_t minTriangles, maxTriangles;
    };
    const ProfilePoint profile[] = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1.5f}};
    const BoatMeshes dinghy = MakeBoat(BoatKind::Dinghy, 1);
    const BoatMeshes fishing = MakeBoat(BoatKind::FishingBoat, 1);
    const BoatMeshes trawler = MakeBoat(BoatKind::Trawler, 1);
    const LampMeshes lamp = MakeQuayLamp();
    const LighthouseMeshes lighthouse = MakeLighthouse();
    const Case cases[] = {{"cylinder", MakeCylinder(12), 48, 48},
                          {"cone", MakeCylinder(12, 0.0f), 36, 36},
                          {"lathe", MakeLathe(profile, 8), 32, 32},
                          {"tube", MakeTube(path, 0.1f, 4), 16, 16},
                          {"ring", MakeTube(octagon, 0.1f, 4, true), 64, 64},
                          {"box", MakeBox({1, 2, 3}), 12, 12},
                          {"rock", MakeRock(1), 500, 2000},
                          {"pier", MakePier(path, 1), 300, 3000},
                          {"hut", MakeHut(1), 300, 3000},
                          {"tree", MakeTree(1), 400, 1500},
                          {"bush", MakeBush(1), 20, 60},
                          {"grass tufts", MakeGrassTufts(tufts, 1), 40, 40},
                          {"house walls", house.walls, 30, 300},
                          {"house roof", house.roof, 30, 600},
                          {"house woodwork", house.wood, 100, 3000},
                          {"house stonework", house.trim, 300, 4000},
                          {"house windows", house.glass, 20, 200},
                          {"dinghy hull", dinghy.hull, 200, 700},
                          {"dinghy boards", dinghy.deck, 24, 200},
                          {"dinghy fittings", dinghy.fittings, 24, 400},
                          {"fishing boat hull", fishing.hull, 400, 900},
                          {"fishing boat deck", fishing.deck, 24, 200},
                          {"fishing boat fittings", fishing.fittings, 200, 900},
                          {"trawler hull", trawler.hull, 400, 900},
                          {"trawler fittings", trawler.fittings, 300, 1000},
                          {"bollard", MakeBollard(), 100, 400},
                          {"lamp iron", lamp.iron, 100, 500},
                          {"lamp glass", lamp.glass, 12, 60},
                          {"ladder", MakeLadder(3), 100, 300},
                          {"tyre fender", MakeTyreFender(), 40, 200},
                          {"crate stack", MakeCrateStack(1), 24, 400},
                          {"barrel", MakeBarrel(), 100, 400},
                          {"rope coil", MakeRopeCoil(1), 200, 600},
                          {"lobster pot", MakeLobsterPot(), 60, 300},
                          {"net pile", MakeNetPile(1), 200, 600},
                          {"hanging net", MakeHangingNet(1, 3, 1.5f), 100, 600},
                          {"lighthouse footing", lighthouse.footing, 24, 200},
                          {"lighthouse tower", lighthouse.tower, 300, 1200},
                          {"lighthouse iron", lighthouse.iron, 300, 1500},
                          {"lighthouse glass", lighthouse.glass, 16, 64}};
    for (const Case& c : cases) {
        const std::size_t triangles = c.mesh.indices.size() / 3;
        EXPECT_GE(triangles, c.minTriangles) << c.name;
        EXPECT_LE(triangles, c.maxTriangles) << c.name;
        ExpectFrontsAlongNormals(c.mesh, c.name);
    }
}

// A decked hull and its deck close round a volume, every edge between two triangles running
// opposite ways, with the fronts outside; it floats with its keel under the waterline and its
// deck over it. An open boat's boards stay above the water, which would show through them.
TEST(MeshBuilderTest, BoatsFloatWithDecksAboveTheWaterAndDeckedHullsClosed) {
    for (const BoatKind kind : {BoatKind::Dinghy, BoatKind::FishingBoat, BoatKind::Trawler})
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            const BoatMeshes boat = MakeBoat(kind, seed);
            const lumo::gfx::MeshData closed =
                std::move(MeshBuilder().Add(boat.hull).Add(boat.deck)).Build();
            float lowest = 0.0f, highest = 0.0f;
            for (const vec3& p : closed.positions) {
                lowest = std::min(lowest, p.y);
                highest = std::max(highest, p.y);
            }
            EXPECT_LT(lowest, -0.2f) << static_cast<int>(kind) << " keel";
            EXPECT_GT(highest, 0.3f) << static_cast<int>(kind) << " sheer";
            EXPECT_GT(boat.aftDeck.y, 0.3f) << static_cast<int>(kind) << " deck";
            if (kind == BoatKind::Dinghy) {
                for (const vec3& p : boat.deck.positions) ASSERT_GT(p.y, 0.0f) << "dinghy boards";
                continue;
            }
            // Vertices welded to a millimetre; each edge runs as often one way as the other (where
            // the stem pinches the sides together a sliver lies in both).
            const auto weld = [](const vec3& p) {
                return std::tuple(std::lround(p.x * 1000), std::lround(p.y * 1000),
                                  std::lround(p.z * 1000));
            };
            std::map<std::pair<decltype(weld(vec3())), decltype(weld(vec3()))>, int> edges;
            float volume = 0.0f;
            for (std::size_t i = 0; i + 2 < closed.indices.size(); i += 3) {
                const vec3 a = closed.positions[closed.indices[i]];
                const vec3 b = closed.positions[closed.indices[i + 1]];
                const vec3 c = closed.positions[closed.indices[i + 2]];
                volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
                const auto wa = weld(a), wb = weld(b), wc = weld(c);
                if (wa == wb || wb == wc || wc == wa) continue;  // collapsed where a band ends
                ++edges[{wa, wb}];
                ++edges[{wb, wc}];
                ++edges[{wc, wa}];
            }
            int open = 0;
            for (const auto& [edge, count] : edges) {
                const auto back = edges.find({edge.second, edge.first});
                open += back == edges.end() || back->second != count;
            }
            EXPECT_EQ(open, 0) << static_cast<int>(kind) << " seed " << seed;
            // Fronts out: the faces' signed volume is the hull's, about its box's half.
            const float box = boat.length * boat.beam * (highest - lowest);
            EXPECT_GT(volume, 0.25f * box) << static_cast<int>(kind);
            EXPECT_LT(volume, 0.8f * box) << static_cast<int>(kind);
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
