/*
 * Builds the terrain and the sea, and creates the asset holder that later steps rely on. The
 * terrain mesh is tinted near the water line before it is handed to the renderer, and the sea is
 * one stretched plane at the same water level.
 */
#include <memory>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/BrinefallParts.h"
#include "scenes/SceneAssets.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Textures.h"
#include "scenes/content/WaterAnimator.h"

namespace scenes {

using glm::vec3;

// Makes a new texture on every call, so the caller has to keep the result.
std::shared_ptr<lumo::gfx::Texture> BrinefallTexture(const content::Image& image,
                                                     const char* name) {
    return std::make_shared<lumo::gfx::Texture>(content::MakeTexture(image, name));
}

// The ground and the sea.
void BuildBrinefallLand(lumo::Scene& scene, BrinefallWorld& world) {
    // The scene owns this component and world only points to it. BrinefallFoliage dereferences the
    // pointer, so the land must be built before the forest.
    world.assets = &scene.CreateObject("Assets").AddComponent<SceneAssets>();

    // Sand, grass and rock come from the terrain's vertex colours, grit from a detail picture
    // every 2 m.
    auto ground = world.Standard(nullptr, 0.08f);
    auto grit = BrinefallTexture(content::MakeGrainImage(4), "grit");
    ground->SetTexture("_DetailAlbedoMap", *grit);
    ground->SetTextureScale("_DetailAlbedoMap", {4, 4});
    ground->SetColor("_Color", {2, 2, 2, 1});
    // The material was given the texture itself, not the shared pointer; this reference keeps it
    // alive after the function returns.
    world.assets->held.push_back(grit);
    lumo::gfx::MeshData land = world.terrain.BuildMesh();
    // The sand the waves wet, dark in a band along the water line.
    for (std::size_t i = 0; i < land.positions.size(); ++i) {
        // 1 up to 0.1 above the water, the sea bed included, and 0 from 0.6 up. At 0.35 it is 0.5,
        // which scales red by 0.81.
        const float wet =
            1.0f - glm::smoothstep(0.1f, 0.6f, land.positions[i].y - BrinefallWorld::WATER_LEVEL);
        land.colors[i] *= glm::vec4(glm::mix(vec3(1.0f), vec3(0.62f, 0.6f, 0.58f), wet), 1.0f);
    }
    // The tint has to be finished by here, since the mesh data is moved away.
    world.Add(scene, "Terrain", std::make_shared<lumo::gfx::Mesh>(std::move(land), "Terrain"),
              ground, vec3(0));

    auto water = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Water"));
    auto waves = BrinefallTexture(content::MakeWaterNormalImage(3), "waves");
    water->SetTexture("_BumpMap", *waves);
    water->SetColor("_SkyColor", BrinefallWorld::HORIZON);
    world.assets->held.push_back(waves);
    world
        .Add(scene, "Water", std::make_shared<lumo::gfx::Mesh>(content::MakePlane(8), "Water"),
             water, {0, BrinefallWorld::WATER_LEVEL, 0}, vec3(0), {1400, 1, 1400})
        .GetGameObject()
        .AddComponent<WaterAnimator>();
}

}  // namespace scenes
