#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "scenes/content/Props.h"

namespace scenes::content {
namespace {

using glm::vec2;
using glm::vec3;

// The heights of the roof's upward faces over a point of the ground plan, lowest and highest.
struct Cover {
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    bool Found() const { return highest >= lowest; }
};

Cover RoofOver(const lumo::gfx::MeshData& roof, vec2 point) {
    Cover cover;
    for (std::size_t i = 0; i + 2 < roof.indices.size(); i += 3) {
        const vec3 a = roof.positions[roof.indices[i]], b = roof.positions[roof.indices[i + 1]];
        const vec3 c = roof.positions[roof.indices[i + 2]];
        if (glm::normalize(glm::cross(b - a, c - a)).y < 0.2f) continue;
        const vec2 ab(b.x - a.x, b.z - a.z), ac(c.x - a.x, c.z - a.z),
            ap(point.x - a.x, point.y - a.z);
        const float det = ab.x * ac.y - ac.x * ab.y;
        const float s = (ap.x * ac.y - ac.x * ap.y) / det, t = (ab.x * ap.y - ap.x * ab.y) / det;
        if (s < 0 || t < 0 || s + t > 1) continue;
        const float y = a.y + s * (b.y - a.y) + t * (c.y - a.y);
        cover.lowest = std::min(cover.lowest, y);
        cover.highest = std::max(cover.highest, y);
    }
    return cover;
}

// Whatever roof the seed picks (gabled or hipped, either way round), it covers the whole ground
// plan with eaves to spare, and at the walls' corners it lies just on their tops: no gap under
// it, no wall through it. The house stands on a footing below the ground.
TEST(HouseTest, TheRoofCoversItsWallsAndMeetsTheirTops) {
    struct Case {
        int floors;
        float width, depth;
    };
    const Case cases[] = {{2, 7, 8}, {3, 8, 9}, {4, 9, 8}, {2, 8, 8}};
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        for (const Case& c : cases) {
            const HouseMeshes house = MakeHouse(seed, c.floors, c.width, c.depth);
            const vec2 half(0.5f * c.width, 0.5f * c.depth);
            float wallTop = std::numeric_limits<float>::lowest(), wallBottom = 0.0f;
            for (const vec3& p : house.walls.positions) {
                if (std::abs(std::abs(p.x) - half.x) < 1e-3f &&
                    std::abs(std::abs(p.z) - half.y) < 1e-3f)
                    wallTop = std::max(wallTop, p.y);
                wallBottom = std::min(wallBottom, p.y);
            }
            EXPECT_LE(wallBottom, -0.9f) << "seed " << seed << ", " << c.width << " x " << c.depth;
            for (float x = -half.x - 0.25f; x <= half.x + 0.26f; x += 0.5f)
                for (float z = -half.y - 0.25f; z <= half.y + 0.26f; z += 0.5f)
                    ASSERT_TRUE(RoofOver(house.roof, {x, z}).Found())
                        << "seed " << seed << ", " << c.width << " x " << c.depth << ": bare at "
                        << x << ", " << z;
            for (const float sx : {-1.0f, 1.0f})
                for (const float sz : {-1.0f, 1.0f}) {
                    const Cover over = RoofOver(house.roof, half * vec2(sx, sz) * 0.999f);
                    EXPECT_GE(over.lowest, wallTop) << "seed " << seed << ", corner " << sx << sz;
                    EXPECT_LE(over.lowest, wallTop + 0.4f)
                        << "seed " << seed << ", corner " << sx << sz;
                }
        }
    }
}

}  // namespace
}  // namespace scenes::content
