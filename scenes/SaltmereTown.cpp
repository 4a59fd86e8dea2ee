// The town of Saltmere: painted houses in rows up the slope behind the quay, sheds on the quay
// and trees on the hills above.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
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

// Builds a small stock of meshes and materials once, then places many renderers that share them:
// rows of houses first, then sheds, then trees. The houses stand on the lowest ground under their
// footprint, the sheds on the flat quay top and the trees on the terrain at their own spot.
// Places, turns and colours come from the seed and a running index, not from a clock or shared
// generator, so each load gives the same town. The kit's terrain, quay edge and its plank and
// plain materials must be ready beforehand.
constexpr std::uint32_t SEED = 310;
// Harbour-front paint, worn by the salt.
constexpr std::array<vec4, 8> PAINT{{{0.96f, 0.80f, 0.50f, 1},
                                     {0.93f, 0.58f, 0.45f, 1},
                                     {0.97f, 0.95f, 0.9f, 1},
                                     {0.58f, 0.72f, 0.86f, 1},
                                     {0.74f, 0.82f, 0.58f, 1},
                                     {0.56f, 0.76f, 0.66f, 1},
                                     {0.93f, 0.72f, 0.38f, 1},
                                     {0.98f, 0.88f, 0.68f, 1}}};
// Shutters, doors and railings, painted to stand out from the walls.
constexpr std::array<vec4, 6> SHUTTERS{{{0.24f, 0.44f, 0.30f, 1},
                                        {0.20f, 0.36f, 0.54f, 1},
                                        {0.14f, 0.44f, 0.46f, 1},
                                        {0.54f, 0.20f, 0.16f, 1},
                                        {0.42f, 0.30f, 0.20f, 1},
                                        {0.50f, 0.56f, 0.60f, 1}}};
// Limewashed or bare stone surrounds, sills and bands.
constexpr std::array<vec4, 3> STONEWORK{
    {{1.0f, 0.99f, 0.96f, 1}, {0.93f, 0.9f, 0.84f, 1}, {0.84f, 0.8f, 0.72f, 1}}};

// The houses' surfaces: tiling pictures with the relief of their normal maps, sized in metres.
struct TownSurfaces {
    explicit TownSurfaces(Kit& kit) {
        using namespace content;
        // One pair of pictures serves both walls and stonework. Only the tile size and the
        // smoothness differ, so no second set of textures is needed.
        const Pair plasterPictures = Pictures(kit, MakePlasterImage(SEED + 30),
                                              MakePlasterNormalImage(SEED + 30), "plaster");
        plaster = Surface(plasterPictures, 4.0f, 0.1f);
        trim = Surface(plasterPictures, 1.5f, 0.22f);
        roof = Surface(Pictures(kit, MakeRoofTilesImage(SEED + 31),
                                MakeRoofTilesNormalImage(SEED + 31), "roof tiles"),
                       1.6f, 0.25f);
        wood = Surface(Pictures(kit, MakePaintedBoardsImage(SEED + 32),
                                MakePaintedBoardsNormalImage(SEED + 32), "painted boards"),
                       0.6f, 0.3f);
        // Panes take no pictures: a dark colour and a high smoothness leave reflections to give
        // them their look.
        glass = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Standard"));
        glass->SetColor("_Color", {0.1f, 0.12f, 0.14f, 1});
        glass->SetFloat("_Glossiness", 0.88f);
    }
    std::shared_ptr<lumo::gfx::Material> plaster, trim, roof, wood, glass;

private:
    // Plain pointers that own nothing; the textures behind them are handed to the kit, so this
    // pair may go once the materials are set up.
    struct Pair {
        const lumo::gfx::Texture *albedo, *normals;
    };
    static Pair Pictures(Kit& kit, const content::Image& albedo, const content::Image& normals,
                         const std::string& name) {
        return {&kit.Keep(content::MakeTexture(albedo, "saltmere " + name)),
                &kit.Keep(content::MakeTexture(normals, "saltmere " + name + " normals"))};
    }
    static std::shared_ptr<lumo::gfx::Material> Surface(Pair pictures, float metres,
                                                        float smoothness) {
        auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Standard"));
        material->SetFloat("_Glossiness", smoothness);
        material->SetTexture("_MainTex", *pictures.albedo);
        material->SetTexture("_BumpMap", *pictures.normals);
        // Texture scale counts repeats per unit, hence the inverse: a 4 m tile gives 0.25. Both
        // maps need the same scale, or the relief would slide off the picture it belongs to.
        material->SetTextureScale("_MainTex", glm::vec2(1.0f / metres));
        material->SetTextureScale("_BumpMap", glm::vec2(1.0f / metres));
        return material;
    }
};

// The lowest ground under a footprint, so that nothing floats on a slope.
float LowestGround(const content::Terrain& terrain, float x, float z, float halfWidth,
                   float halfDepth) {
    // Starts from the middle, then lets the four corners pull it down. The footprint is taken
    // square to the axes, so a caller's turn is not counted.
    float lowest = terrain.HeightAt(x, z);
    for (const float dx : {-halfWidth, halfWidth})
        for (const float dz : {-halfDepth, halfDepth})
            lowest = std::min(lowest, terrain.HeightAt(x + dx, z + dz));
    return lowest;
}

}  // namespace

void AddTown(lumo::Scene& scene, Kit& kit) {
    const TownSurfaces surfaces(kit);
    struct House {
        std::shared_ptr<lumo::gfx::Mesh> walls, roof, wood, trim, glass;
        float width, depth;
    };
    // Eight patterns that all the rows draw from; a house placed later adds renderers, not meshes.
    std::vector<House> houses;
    for (int i = 0; i < 8; ++i) {
        const float width = 7.0f + 1.0f * static_cast<float>(i % 3);
        const float depth = 8.0f + static_cast<float>(i % 2);
        // The i / 3 term keeps the second argument from moving in step with the width. Without it
        // each 7 m house would get 2; with it, i = 0, 3 and 6 get 2, 3 and 4.
        const content::HouseMeshes meshes =
            content::MakeHouse(SEED + i, 2 + (i + i / 3) % 3, width, depth);
        houses.push_back({kit.Mesh(meshes.walls, "saltmere house walls"),
                          kit.Mesh(meshes.roof, "saltmere house roof"),
                          kit.Mesh(meshes.wood, "saltmere house woodwork"),
                          kit.Mesh(meshes.trim, "saltmere house stonework"),
                          kit.Mesh(meshes.glass, "saltmere house windows"), width, depth});
    }
    // Rows along the waterfront, each further up and set off by half a house.
    int n = 0;
    // The count n runs on from row to row instead of restarting, so the rows do not repeat one
    // another's houses and colours. The spacing grows from 11.5 m in the first row to 14.5 m in
    // the last, wider than the widest house at 9 m.
    for (int row = 0; row < 4; ++row) {
        const float z = kit.quayEdge + 26.0f + 15.0f * static_cast<float>(row);
        for (float x = -115.0f + 6.0f * static_cast<float>(row % 2); x < 115.0f;
             x += 11.5f + static_cast<float>(row), ++n) {
            const House& house = houses[content::Hash(SEED, n) % houses.size()];
            const float jitter = RandomRange(SEED, n, -1.5f, 1.5f);
            const float ground =
                LowestGround(kit.terrain, x, z + jitter, house.width / 2, house.depth / 2);
            // Sunk 0.3 m below the lowest sample, a margin for ground between the samples and for
            // the slight turn.
            const vec3 at(x, ground - 0.3f, z + jitter);
            const vec3 turn(0, RandomRange(SEED + 1, n, -4, 4), 0);
            // The tint sits on the renderer, so houses of different paint still share one plaster
            // material.
            Place(scene, "House", house.walls, surfaces.plaster, at, turn).color =
                PAINT[content::Hash(SEED + 2, n) % PAINT.size()];
            Place(scene, "House Roof", house.roof, surfaces.roof, at, turn).color =
                vec4(vec3(RandomRange(SEED + 8, n, 0.85f, 1.05f)), 1);
            Place(scene, "House Woodwork", house.wood, surfaces.wood, at, turn).color =
                SHUTTERS[content::Hash(SEED + 9, n) % SHUTTERS.size()];
            Place(scene, "House Stonework", house.trim, surfaces.trim, at, turn).color =
                STONEWORK[content::Hash(SEED + 11, n) % STONEWORK.size()];
            Place(scene, "House Windows", house.glass, surfaces.glass, at, turn);
        }
    }

    // Fishermen's sheds on the quay at the west end.
    const auto shed = kit.Mesh(content::MakeHut(SEED + 10), "saltmere shed");
    // Stepping by three through eight paints gives 0, 3, 6, 1, 4, 7, 2: seven sheds with no paint
    // repeated.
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
    // Tries up to 400 spots and stops at 70 trees. Rejected spots use up a try but not a place, so
    // a steep terrain may end with fewer.
    for (int i = 0, placed = 0; i < 400 && placed < 70; ++i) {
        const float x = RandomRange(SEED + 4, i, -170, 170);
        const float z = kit.quayEdge + RandomRange(SEED + 5, i, 30, 190);
        // The back row's middle lies 71 m inland; jitter and half a depth bring it to about 77 m,
        // so 80 m clears its houses.
        const bool inTown = z < kit.quayEdge + 80.0f && x > -125.0f && x < 125.0f;
        // An upward part of 0.85 in a unit normal is a slope of about 32 degrees; steeper ground
        // is passed over.
        if (inTown || kit.terrain.NormalAt(x, z).y < 0.85f) continue;
        const float size = RandomRange(SEED + 6, i, 0.8f, 1.3f);
        // The mesh goes by trees placed, not tries, so the five kinds stay evenly shared. The
        // leaves are appended after the wood, and that order has to match the parts of the tree
        // mesh.
        Place(scene, "Tree", trees[placed % trees.size()], kit.plain,
              kit.terrain.PointAt(x, z) - vec3(0, 0.3f, 0),
              {0, RandomRange(SEED + 7, i, 0, 360), 0}, vec3(size))
            .sharedMaterials.push_back(leaves);
        ++placed;
    }
}

}  // namespace scenes::saltmere
