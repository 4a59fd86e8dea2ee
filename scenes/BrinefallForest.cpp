#include <cstdint>
#include <iterator>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/BrinefallParts.h"
#include "scenes/SceneAssets.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Props.h"
#include "scenes/content/Textures.h"

namespace scenes {

using glm::vec3;

namespace {

constexpr int TREE_SHAPES = 6;
constexpr int TREES = 150;
constexpr int BUSHES = 190;
constexpr int BUSH_SHAPES = 4;
constexpr float CLEARING = 21.0f;    // around the camp fire, kept free of trees
constexpr float FOREST_EDGE = 3.0f;  // above the water: the beach has no trees

float Random01(std::uint32_t seed, std::uint32_t n, int which) {
    return content::RandomRange(seed, static_cast<std::int32_t>(2 * n) + which, 0.0f, 1.0f);
}

// Scattered over the land behind the shore between xMin and xMax, by a fixed sequence of
// hashes, skipping the beach, steep rock and, when asked, the camp clearing.
template <typename Place>
void Scatter(const BrinefallWorld& world, int count, std::uint32_t seed, float xMin, float xMax,
             float depth, bool keepClearing, Place&& place) {
    const vec3 centre = BrinefallCampCentre(world);
    for (std::uint32_t i = 0, placed = 0;
         placed < static_cast<std::uint32_t>(count) && i < 8u * count; ++i) {
        const float x = xMin + (xMax - xMin) * Random01(seed, i, 0);
        const float z = world.ShoreAt(x) + depth * Random01(seed, i, 1);
        const vec3 at = world.terrain.PointAt(x, z);
        if (at.y < FOREST_EDGE || world.terrain.NormalAt(x, z).y < 0.8f) continue;
        if (keepClearing &&
            glm::distance(glm::vec2(at.x, at.z), glm::vec2(centre.x, centre.z)) < CLEARING)
            continue;
        place(at, placed++);
    }
}

}  // namespace

std::shared_ptr<lumo::gfx::Material> BrinefallFoliage(BrinefallWorld& world,
                                                      const content::Image& card,
                                                      const char* name) {
    auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Foliage"));
    auto texture = BrinefallTexture(card, name);
    material->SetTexture("_MainTex", *texture);
    world.assets->held.push_back(std::move(texture));
    return material;
}

// The forest over the headland and the bushes on its floor.
void BuildBrinefallForest(lumo::Scene& scene, BrinefallWorld& world) {
    // Bark tiles twice round a trunk and three times up it. The leaves turn from green to
    // autumn's yellows and reds, a material for each shade.
    auto bark = world.Standard(BrinefallTexture(content::MakeBarkImage(5), "bark"), 0.1f);
    bark->SetTextureScale("_MainTex", {2, 3});
    auto leaves = BrinefallFoliage(world, content::MakeLeafCardImage(6), "leaves");
    const glm::vec4 autumn[] = {{1.0f, 1.0f, 1.0f, 1.0f},
                                {1.25f, 0.95f, 0.55f, 1.0f},
                                {1.35f, 0.75f, 0.45f, 1.0f},
                                {0.9f, 1.0f, 0.8f, 1.0f}};
    std::shared_ptr<lumo::gfx::Material> shades[std::size(autumn)];
    for (std::size_t i = 0; i < std::size(autumn); ++i) {
        shades[i] = std::make_shared<lumo::gfx::Material>(*leaves);
        shades[i]->SetColor("_Color", autumn[i]);
    }
    std::shared_ptr<lumo::gfx::Mesh> shapes[TREE_SHAPES];
    for (int i = 0; i < TREE_SHAPES; ++i)
        shapes[i] = std::make_shared<lumo::gfx::Mesh>(
            content::MakeTree(static_cast<std::uint32_t>(40 + i)), "Tree");
    Scatter(world, TREES, 71, -140.0f, 140.0f, 150.0f, true, [&](vec3 at, std::uint32_t i) {
        const float size = 0.85f + 0.5f * Random01(72, i, 0);
        world
            .Add(scene, "Tree", shapes[i % TREE_SHAPES], bark, at,
                 {0, 360.0f * Random01(72, i, 1), 0}, vec3(size))
            .sharedMaterials.push_back(shades[i % std::size(autumn)]);
    });

    // Bushes from green to autumn brown.
    std::shared_ptr<lumo::gfx::Mesh> bushes[BUSH_SHAPES];
    for (int i = 0; i < BUSH_SHAPES; ++i)
        bushes[i] = std::make_shared<lumo::gfx::Mesh>(
            content::MakeBush(static_cast<std::uint32_t>(80 + i)), "Bush");
    Scatter(world, BUSHES, 81, -80.0f, 70.0f, 80.0f, false, [&](vec3 at, std::uint32_t i) {
        const float size = 0.8f + 0.9f * Random01(82, i, 0);
        world
            .AddDetail(scene, "Bush", bushes[i % BUSH_SHAPES], leaves, at,
                       {0, 360.0f * Random01(82, i, 1), 0}, {1.3f * size, 0.9f * size, 1.3f * size})
            .color = {0.8f + 0.5f * Random01(84, i, 0), 1.0f, 0.8f, 1.0f};
    });
}

}  // namespace scenes
