/*
 * Registers the Brinefall scene as a list of build steps that share one world object, and defines
 * the helpers those steps call on it. Each step receives the scene and that world, adds its
 * objects, and leaves behind what later steps look up by name or tag. Materials and renderers made
 * through the helpers draw on the same terrain and texture store.
 */
#include "scenes/Brinefall.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "run/SceneSettings.h"
#include "scenes/BrinefallParts.h"
#include "scenes/content/Place.h"
#include "scenes/SceneAssets.h"

namespace scenes {

// 440 units over 176 cells gives 2.5 units a cell. If the shoreline moves from -60, it must stay
// within the z span that ShoreAt searches.
BrinefallWorld::BrinefallWorld()
    : terrain({.seed = 23,
               .cells = 176,
               .size = 440,
               .hillHeight = 26,
               .featureSize = 120,
               .waterLevel = WATER_LEVEL,
               .coast = content::CoastProfile{.shoreline = -60.0f, .meander = 24.0f}}) {}

// Searches along z from -200 to 200 at a fixed x, so the water line must cross that span at each x
// asked for.
float BrinefallWorld::ShoreAt(float x) const {
    return terrain.WaterLine({x, -200}, {x, 200}).value().z;
}

// A null albedo gives an untextured material, as the embers use; tiling then has no effect.
std::shared_ptr<lumo::gfx::Material> BrinefallWorld::Standard(
    std::shared_ptr<lumo::gfx::Texture> albedo, float smoothness, float tiling) {
    auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Standard"));
    material->SetFloat("_Glossiness", smoothness);
    if (albedo) {
        material->SetTexture("_MainTex", *albedo);
        material->SetTextureScale("_MainTex", {tiling, tiling});
        // Moved last, since the calls above still dereference it; the store then shares ownership
        // of the texture.
        assets->held.push_back(std::move(albedo));
    }
    return material;
}

lumo::MeshRenderer& BrinefallWorld::Add(lumo::Scene& scene, std::string name,
                                        std::shared_ptr<lumo::gfx::Mesh> mesh,
                                        std::shared_ptr<lumo::gfx::Material> material,
                                        glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    return content::Place(scene, std::move(name), std::move(mesh), std::move(material), position,
                          euler, scale);
}

lumo::MeshRenderer& BrinefallWorld::AddDetail(lumo::Scene& scene, std::string name,
                                              std::shared_ptr<lumo::gfx::Mesh> mesh,
                                              std::shared_ptr<lumo::gfx::Material> material,
                                              glm::vec3 position, glm::vec3 euler,
                                              glm::vec3 scale) {
    lumo::MeshRenderer& renderer =
        Add(scene, std::move(name), std::move(mesh), std::move(material), position, euler, scale);
    renderer.GetGameObject().SetLayer(DETAIL_LAYER);
    return renderer;
}

void RegisterBrinefall(lumo::SceneManager& scenes) {
    scenes.Register(
        std::string(Kestrum::Benchmark::SceneSettings::SCENE_BRINEFALL),
        [](lumo::SceneContent& content) {
            // One world per load, shared by its steps; the bar moves after each.
            auto world = std::make_shared<BrinefallWorld>();
            // Order matters: the animation step looks up the sun, the tagged main camera and its
            // flight path, which the cameras step creates.
            for (auto step : {BuildBrinefallLand, BuildBrinefallShore, BuildBrinefallCamp,
                              BuildBrinefallForest, BuildBrinefallUndergrowth,
                              BuildBrinefallParticles, BuildBrinefallLife, BuildBrinefallCameras,
                              BuildBrinefallCreatures, BuildBrinefallSound,
                              BuildBrinefallAnimation})
                content.Step([world, step](lumo::Scene& scene) { step(scene, *world); });
        });
}

}  // namespace scenes
