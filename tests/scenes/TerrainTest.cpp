#include <gtest/gtest.h>

#include <optional>

#include <glm/geometric.hpp>

#include "scenes/content/Terrain.h"

namespace scenes::content {
namespace {

// The height query lands on the mesh: at every vertex, and at the centre of every triangle
// (which tells the cells' diagonal apart), and its normal is the triangle's.
TEST(TerrainTest, HeightQueryMatchesTheMesh) {
    const Terrain terrain({.seed = 5, .cells = 32, .size = 120, .hillHeight = 15});
    const lumo::gfx::MeshData mesh = terrain.BuildMesh();
    ASSERT_EQ(mesh.positions.size(), 33u * 33u);
    for (const glm::vec3& p : mesh.positions) ASSERT_NEAR(terrain.HeightAt(p.x, p.z), p.y, 1e-4f);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]],
                        b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[i + 2]];
        const glm::vec3 centre = (a + b + c) / 3.0f;
        ASSERT_NEAR(terrain.HeightAt(centre.x, centre.z), centre.y, 1e-4f) << "triangle " << i / 3;
        const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        ASSERT_NEAR(glm::dot(terrain.NormalAt(centre.x, centre.z), face), 1.0f, 1e-4f)
            << "triangle " << i / 3;
    }
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.tangents.size(), mesh.positions.size());
    ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
}

// A coast lies under the water far out to sea and above it inland, and the water line is found
// where the ground comes out of the water; sand at the water line and grass on the flat land get
// their colours. Different seeds give different land.
TEST(TerrainTest, CoastRisesFromTheSeaFloorWithSandThenGrass) {
    const TerrainDesc desc{
        .seed = 2, .cells = 64, .size = 400, .waterLevel = 1, .coast = CoastProfile{}};
    const Terrain terrain(desc);
    for (float x = -180; x <= 180; x += 30) {
        EXPECT_LT(terrain.HeightAt(x, -180), desc.waterLevel - 4) << x;
        EXPECT_GT(terrain.HeightAt(x, 180), desc.waterLevel + 3) << x;
    }
    for (float x = -180; x <= 180; x += 60) {
        const std::optional<glm::vec3> shore = terrain.WaterLine({x, -200}, {x, 200});
        ASSERT_TRUE(shore.has_value()) << x;
        EXPECT_NEAR(shore->y, desc.waterLevel, 0.01f) << x;
        EXPECT_LT(terrain.HeightAt(x, shore->z - 0.05f), desc.waterLevel) << x;
    }
    EXPECT_FALSE(terrain.WaterLine({0, 180}, {0, 200}).has_value()) << "from dry land";
    const lumo::gfx::MeshData mesh = terrain.BuildMesh();
    int sandy = 0, grassy = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec4 c = mesh.colors[i];
        const float above = mesh.positions[i].y - desc.waterLevel;
        if (mesh.normals[i].y < 0.9f) continue;  // steeper slopes turn to rock
        if (above > -0.5f && above < 0.5f) sandy += c.r > c.g && c.g > c.b;
        if (above > 4.0f) grassy += c.g > c.r && c.g > c.b;
    }
    EXPECT_GT(sandy, 10);
    EXPECT_GT(grassy, 100);
    TerrainDesc other = desc;
    other.seed = 3;
    EXPECT_NE(Terrain(other).HeightAt(40, 100), terrain.HeightAt(40, 100));
}

}  // namespace
}  // namespace scenes::content
