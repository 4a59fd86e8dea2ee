#include <cmath>
#include <cstdint>
#include <memory>

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/BrinefallParts.h"
#include "scenes/SceneAssets.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"
#include "scenes/content/Textures.h"

namespace scenes {

using glm::vec3;

namespace {

constexpr int ROCK_SHAPES = 5;
constexpr int SHORE_ROCKS = 60;
constexpr int PEBBLE_SHAPES = 4;
constexpr float SHINGLE_CHUNK = 20.0f;  // metres of beach one renderer of stones covers
constexpr int STONES_PER_CHUNK = 150;
constexpr float FOAM_STEP = 2.0f;  // metres along the shore between the strip's columns
constexpr float FOAM_OUT = 5.0f;   // how far out to sea the foam reaches
constexpr int FOAM_RING = 14;      // segments round a rock's ring of foam
constexpr float SHORE_START = -140.0f, SHORE_END = 140.0f;

// Headlands of bare rock closing the cove at both ends: big boulders sunk into the slope.
struct Outcrop {
    float x, inland;  // from the water line
    vec3 size;
    float yaw;
};
constexpr Outcrop CLIFFS[] = {{-128, 2, {12, 7, 9}, 20},     {-118, 8, {9, 9, 8}, 75},
                              {-136, 12, {14, 10, 10}, 140}, {122, 3, {11, 6, 9}, 200},
                              {132, 9, {13, 9, 11}, 260},    {114, 12, {8, 8, 8}, 310}};

std::uint32_t Seed(int n) { return static_cast<std::uint32_t>(n); }

}  // namespace

// The shore: boulders and rock headlands along the water line, a band of shingle where the
// waves reach, and foam along the water's edge and round the rocks standing in it.
void BuildBrinefallShore(lumo::Scene& scene, BrinefallWorld& world) {
    // A few boulder shapes shared by many renderers, turned and sized apart; their relief comes
    // from a normal map of the picture's lumps and cracks.
    auto rock = world.Standard(BrinefallTexture(content::MakeRockImage(1), "rock"), 0.25f, 2.0f);
    auto relief = BrinefallTexture(content::MakeRockNormalImage(1), "rock relief");
    rock->SetTexture("_BumpMap", *relief);
    rock->SetTextureScale("_BumpMap", {2, 2});
    world.assets->held.push_back(relief);
    std::shared_ptr<lumo::gfx::Mesh> shapes[ROCK_SHAPES];
    for (int i = 0; i < ROCK_SHAPES; ++i)
        shapes[i] = std::make_shared<lumo::gfx::Mesh>(content::MakeRock(Seed(20 + i)), "Rock");
    content::MeshBuilder foam;
    const auto foamRing = [&](vec3 centre, float radius) {
        // Thick at the rock, thinning out over the water.
        lumo::gfx::MeshData ring;
        for (int i = 0; i <= FOAM_RING; ++i) {
            const float angle = 2.0f * glm::pi<float>() * i / FOAM_RING;
            const vec3 out(std::sin(angle), 0.0f, std::cos(angle));
            for (const float reach : {0.55f, 1.5f}) {
                ring.positions.push_back(vec3(centre.x, 0, centre.z) + out * radius * reach);
                ring.normals.push_back({0, 1, 0});
                ring.uvs.push_back(glm::vec2(ring.positions.back().x, ring.positions.back().z) /
                                   6.0f);
                ring.colors.push_back({1, 1, 1, reach < 1.0f ? 0.95f : 0.0f});
            }
        }
        for (std::uint32_t i = 0; i < FOAM_RING; ++i) {
            const std::uint32_t a = 2 * i, b = a + 2;  // inner; a + 1, b + 1 outer
            ring.indices.insert(ring.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
        foam.Add(ring);
    };
    for (int i = 0; i < SHORE_ROCKS; ++i) {
        const float x = -110.0f + 3.6f * i + (i * 37 % 7 - 3) * 0.8f;
        const float z = world.ShoreAt(x) + (i * 13 % 9 - 4) * 1.1f;
        const float size = 1.4f + 0.5f * (i * 7 % 6);
        const vec3 at = world.terrain.PointAt(x, z) - vec3(0, 0.2f * size, 0);
        world.Add(scene, "Rock", shapes[i % ROCK_SHAPES], rock, at, {0, 47.0f * i, 0},
                  vec3(size, size * (0.6f + 0.1f * (i % 4)), size));
        if (at.y < BrinefallWorld::WATER_LEVEL + 0.3f) foamRing(at, 0.5f * size);
    }
    for (const Outcrop& cliff : CLIFFS) {
        const float z = world.ShoreAt(cliff.x) + cliff.inland;
        world.Add(scene, "Cliff", shapes[static_cast<int>(cliff.yaw) % ROCK_SHAPES], rock,
                  world.terrain.PointAt(cliff.x, z) - vec3(0, 0.25f * cliff.size.y, 0),
                  {0, cliff.yaw, 0}, cliff.size);
    }

    // Shingle: stones strewn thick where the waves reach and thinning up the beach, merged by
    // stretch of shore; few triangles each.
    lumo::gfx::MeshData pebbles[PEBBLE_SHAPES];
    for (int i = 0; i < PEBBLE_SHAPES; ++i)
        pebbles[i] = content::MakeLumpySphere(Seed(27 + i), 0.3f, 6, 3);
    const glm::vec4 stones[] = {{0.55f, 0.53f, 0.50f, 1},
                                {0.42f, 0.38f, 0.34f, 1},
                                {0.75f, 0.72f, 0.66f, 1},
                                {0.50f, 0.44f, 0.36f, 1}};
    std::uint32_t chunk = 0;
    for (float x0 = SHORE_START; x0 < SHORE_END; x0 += SHINGLE_CHUNK, ++chunk) {
        content::MeshBuilder shingle;
        for (int i = 0; i < STONES_PER_CHUNK; ++i) {
            const std::int32_t n = 4 * i;
            const float x = x0 + SHINGLE_CHUNK * content::RandomRange(90 + chunk, n, 0.0f, 1.0f);
            const float up = content::RandomRange(90 + chunk, n + 1, 0.0f, 1.0f);
            const float z = world.ShoreAt(x) - 0.5f + 7.0f * up * up;
            const float size =
                content::RandomRange(90 + chunk, n + 2, 0.2f, 0.5f) * (1.2f - 0.6f * up);
            shingle.Add(pebbles[i % PEBBLE_SHAPES],
                        content::Placement(world.terrain.PointAt(x, z), {0, 71.0f * i, 0},
                                           vec3(size, 0.55f * size, 0.8f * size)),
                        stones[(i * 7 + chunk) % 4] *
                            content::RandomRange(90 + chunk, n + 3, 0.85f, 1.15f));
        }
        world.AddDetail(scene, "Shingle",
                        std::make_shared<lumo::gfx::Mesh>(std::move(shingle).Build(), "Shingle"),
                        rock, vec3(0), vec3(0), vec3(1));
    }

    // Foam along the water's edge: a strip from just under the sand out over the water, thick
    // at the line and thinning seawards, lapping further in some places than others.
    lumo::gfx::MeshData strip;
    const content::Noise lap(9);
    for (float x = SHORE_START; x <= SHORE_END; x += FOAM_STEP) {
        const float shore = world.ShoreAt(x);
        const float reach = FOAM_OUT * (0.7f + 0.5f * lap.Fbm(glm::vec2(x / 9.0f, 0.5f), 2));
        const glm::vec2 rows[] = {{-0.6f, 1.0f}, {1.2f, 1.0f}, {reach, 0.0f}};  // out, alpha
        for (const glm::vec2 row : rows) {
            strip.positions.push_back({x, 0, shore - row.x});
            strip.normals.push_back({0, 1, 0});
            strip.uvs.push_back(glm::vec2(x, shore - row.x) / 6.0f);
            strip.colors.push_back({1, 1, 1, row.y});
        }
    }
    for (std::uint32_t c = 0; c + 3 < strip.positions.size(); c += 3)
        for (std::uint32_t r = 0; r < 2; ++r) {
            const std::uint32_t a = c + r, b = c + 3 + r;  // b: the next column
            strip.indices.insert(strip.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    foam.Add(strip);
    auto froth = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Foam"));
    auto lace = BrinefallTexture(content::MakeFoamImage(10), "foam");
    froth->SetTexture("_MainTex", *lace);
    world.assets->held.push_back(lace);
    world.Add(scene, "Foam", std::make_shared<lumo::gfx::Mesh>(std::move(foam).Build(), "Foam"),
              froth, {0, BrinefallWorld::WATER_LEVEL + 0.04f, 0});
}

}  // namespace scenes
