/*
 * Lays out the terrain mesh, the water plane and two bands of stones that follow the shoreline.
 * Places and sizes come from loop indices and fixed seeds, so they do not change from load to
 * load. The stones share a few meshes and one rock material, and differ by turn and scale. Each
 * gets its z from ShoreAt and its height from the terrain, so both bands move along if the coast
 * is reshaped.
 */
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/BrinefallParts.h"
#include "scenes/SceneAssets.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"
#include "scenes/content/Textures.h"
#include "scenes/content/WaterAnimator.h"

namespace scenes {

using glm::vec3;

namespace {

constexpr int ROCK_SHAPES = 5;
constexpr int SHORE_ROCKS = 60;
constexpr int PEBBLES = 140;

}  // namespace

std::shared_ptr<lumo::gfx::Texture> BrinefallTexture(const content::Image& image,
                                                     const char* name) {
    return std::make_shared<lumo::gfx::Texture>(content::MakeTexture(image, name));
}

// The ground, the sea and the boulders along the water line.
void BuildBrinefallLand(lumo::Scene& scene, BrinefallWorld& world) {
    // Must run before the first textured Standard call, in this step or a later one, because those
    // push into `held`. The world keeps just a raw pointer to the component.
    world.assets = &scene.CreateObject("Assets").AddComponent<SceneAssets>();

    // Sand, grass and rock come from the terrain's vertex colours.
    auto ground = world.Standard(nullptr, 0.08f);
    world.Add(scene, "Terrain",
              std::make_shared<lumo::gfx::Mesh>(world.terrain.BuildMesh(), "Terrain"), ground,
              vec3(0));

    auto water = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Water"));
    auto waves = BrinefallTexture(content::MakeWaterNormalImage(3), "waves");
    water->SetTexture("_BumpMap", *waves);
    water->SetColor("_SkyColor", BrinefallWorld::HORIZON);
    // This material is not made by Standard, so its texture has to be added to the held assets by
    // hand.
    world.assets->held.push_back(waves);
    world
        .Add(scene, "Water", std::make_shared<lumo::gfx::Mesh>(content::MakePlane(8), "Water"),
             water, {0, BrinefallWorld::WATER_LEVEL, 0}, vec3(0), {1400, 1, 1400})
        .GetGameObject()
        .AddComponent<WaterAnimator>();

    // A few boulder shapes shared by many renderers, turned and sized apart.
    auto rock = world.Standard(BrinefallTexture(content::MakeRockImage(1), "rock"), 0.25f);
    std::shared_ptr<lumo::gfx::Mesh> shapes[ROCK_SHAPES];
    for (int i = 0; i < ROCK_SHAPES; ++i)
        shapes[i] = std::make_shared<lumo::gfx::Mesh>(
            content::MakeRock(static_cast<std::uint32_t>(20 + i)), "Rock");
    for (int i = 0; i < SHORE_ROCKS; ++i) {
        // Index arithmetic stands in for random scatter. For i = 1, 37 % 7 = 2 gives x = -110 +
        // 3.6 - 0.8 = -107.2, and 13 % 9 = 4 puts the rock right on the water line; others stray
        // up to 4.4 units from it.
        const float x = -110.0f + 3.6f * i + (i * 37 % 7 - 3) * 0.8f;
        const float z = world.ShoreAt(x) + (i * 13 % 9 - 4) * 1.1f;
        const float size = 1.4f + 0.5f * (i * 7 % 6);
        // Shape repeats every 5 rocks, height factor every 4 and size every 6, so no two of the 60
        // share all three. Each sinks by a fifth of its size.
        world.Add(scene, "Rock", shapes[i % ROCK_SHAPES], rock,
                  world.terrain.PointAt(x, z) - vec3(0, 0.2f * size, 0), {0, 47.0f * i, 0},
                  vec3(size, size * (0.6f + 0.1f * (i % 4)), size));
    }
    // Stones strewn over the sand below the camp; few triangles each.
    auto pebble =
        std::make_shared<lumo::gfx::Mesh>(content::MakeLumpySphere(27, 0.35f, 8, 5), "Pebble");
    for (int i = 0; i < PEBBLES; ++i) {
        // x takes the even draws of seed 91 and z the odd ones, so the two never share a draw.
        const float x = -70.0f + 140.0f * content::RandomRange(91, 2 * i, 0.0f, 1.0f);
        const float z = world.ShoreAt(x) + content::RandomRange(91, 2 * i + 1, -1.0f, 9.0f);
        const float size = content::RandomRange(92, i, 0.25f, 0.6f);
        world.AddDetail(scene, "Pebble", pebble, rock, world.terrain.PointAt(x, z),
                        {0, 29.0f * i, 0}, vec3(size, 0.6f * size, size));
    }
}

}  // namespace scenes
