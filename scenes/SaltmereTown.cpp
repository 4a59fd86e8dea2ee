// The town of Saltmere: painted houses in rows up the slope behind the quay, sheds on the quay
// and trees on the hills above.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Props.h"
#include "scenes/content/Textures.h"

namespace scenes::saltmere {
namespace {

using content::RandomRange;
using glm::vec3;
using glm::vec4;

constexpr std::uint32_t SEED = 310;
// Harbour-front paint, worn by the salt.
constexpr std::array<vec4, 7> PAINT{{{0.95f, 0.86f, 0.66f, 1},
                                     {0.92f, 0.64f, 0.52f, 1},
                                     {0.97f, 0.95f, 0.9f, 1},
                                     {0.62f, 0.76f, 0.86f, 1},
                                     {0.78f, 0.84f, 0.66f, 1},
                                     {0.86f, 0.52f, 0.42f, 1},
                                     {0.9f, 0.78f, 0.5f, 1}}};

// The lowest ground under a footprint, so that nothing floats on a slope.
float LowestGround(const content::Terrain& terrain, float x, float z, float halfWidth,
                   float halfDepth) {
    float lowest = terrain.HeightAt(x, z);
    for (const float dx : {-halfWidth, halfWidth})
        for (const float dz : {-halfDepth, halfDepth})
            lowest = std::min(lowest, terrain.HeightAt(x + dx, z + dz));
    return lowest;
}

}  // namespace

void AddTown(lumo::Scene& scene, Kit& kit) {
    struct House {
        std::shared_ptr<lumo::gfx::Mesh> mesh;
        float width, depth, roof;
    };
    std::vector<House> houses;
    for (int i = 0; i < 6; ++i) {
        const float width = 7.0f + 1.0f * static_cast<float>(i % 3);
        const float depth = 8.0f + static_cast<float>(i % 2);
        const lumo::gfx::MeshData building =
            content::MakeBuilding(SEED + i, 2 + i % 3, width, depth);
        float roof = 0.0f;
        for (const vec3& p : building.positions) roof = std::max(roof, p.y);
        houses.push_back({kit.Mesh(building, "saltmere house"), width, depth, roof});
    }
    const auto stack = kit.Mesh(lumo::gfx::MakeCube(), "saltmere chimney");
    // Rows along the waterfront, each further up and set off by half a house.
    int n = 0;
    for (int row = 0; row < 4; ++row) {
        const float z = kit.quayEdge + 26.0f + 15.0f * static_cast<float>(row);
        for (float x = -115.0f + 6.0f * static_cast<float>(row % 2); x < 115.0f;
             x += 11.5f + static_cast<float>(row), ++n) {
            const House& house = houses[content::Hash(SEED, n) % houses.size()];
            const float jitter = RandomRange(SEED, n, -1.5f, 1.5f);
            const float ground =
                LowestGround(kit.terrain, x, z + jitter, house.width / 2, house.depth / 2);
            lumo::MeshRenderer& renderer =
                Place(scene, "House", house.mesh, kit.plain, {x, ground - 0.3f, z + jitter},
                      {0, RandomRange(SEED + 1, n, -4, 4), 0});
            renderer.color = PAINT[content::Hash(SEED + 2, n) % PAINT.size()];
            // Chimney stacks on the roof, the houses' yaw too small to matter for them.
            for (const float side : {-0.3f, 0.3f})
                Place(scene, "Chimney", stack, kit.stone,
                      {x + side * house.width, ground - 0.3f + house.roof + 0.4f,
                       z + jitter + 0.25f * house.depth * side},
                      vec3(0), {0.7f, 1.6f, 0.9f})
                    .color = {0.72f, 0.52f, 0.44f, 1};
        }
    }

    // Fishermen's sheds on the quay at the west end.
    const auto shed = kit.Mesh(content::MakeHut(SEED + 10), "saltmere shed");
    for (int i = 0; i < 7; ++i)
        Place(scene, "Shed", shed, kit.planks,
              {-118.0f + 9.0f * static_cast<float>(i), QUAY_TOP, kit.quayEdge + 12.0f},
              {0, RandomRange(SEED + 3, i, -6, 6), 0})
            .color = PAINT[(i * 3) % PAINT.size()];

    // Trees on the hills above the town, where the ground is not too steep: plain wood, and
    // leaf cards cut out of their picture.
    auto leaves = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Foliage"));
    leaves->SetTexture("_MainTex", kit.Keep(content::MakeTexture(
                                       content::MakeLeafCardImage(SEED + 30), "saltmere leaves")));
    std::vector<std::shared_ptr<lumo::gfx::Mesh>> trees;
    for (int i = 0; i < 5; ++i)
        trees.push_back(kit.Mesh(content::MakeTree(SEED + 20 + i), "saltmere tree"));
    for (int i = 0, placed = 0; i < 400 && placed < 70; ++i) {
        const float x = RandomRange(SEED + 4, i, -170, 170);
        const float z = kit.quayEdge + RandomRange(SEED + 5, i, 30, 190);
        const bool inTown = z < kit.quayEdge + 80.0f && x > -125.0f && x < 125.0f;
        if (inTown || kit.terrain.NormalAt(x, z).y < 0.85f) continue;
        const float size = RandomRange(SEED + 6, i, 0.8f, 1.3f);
        Place(scene, "Tree", trees[placed % trees.size()], kit.plain,
              kit.terrain.PointAt(x, z) - vec3(0, 0.3f, 0),
              {0, RandomRange(SEED + 7, i, 0, 360), 0}, vec3(size))
            .sharedMaterials.push_back(leaves);
        ++placed;
    }
}

}  // namespace scenes::saltmere
