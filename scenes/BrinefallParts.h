#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "scenes/content/Terrain.h"
#include "scenes/content/Textures.h"

namespace lumo {
class GameObject;
class MeshRenderer;
class Scene;
namespace gfx {
class Material;
class Mesh;
class Texture;
}  // namespace gfx
}  // namespace lumo

namespace scenes {

class SceneAssets;

// What the Brinefall load steps share while they build: the ground everything stands on, the
// materials and where the textures are kept for the scene's life.
struct BrinefallWorld {
    static constexpr float WATER_LEVEL = 0.0f;
    static constexpr glm::vec4 HORIZON{0.95f, 0.62f, 0.42f, 1.0f};
    // Small things on the ground, on a layer of their own so a view from high above can leave
    // them out.
    static constexpr int DETAIL_LAYER = 8;

    BrinefallWorld();

    // Where the ground comes out of the water going inland along +z at x.
    float ShoreAt(float x) const;
    std::shared_ptr<lumo::gfx::Material> Standard(std::shared_ptr<lumo::gfx::Texture> albedo,
                                                  float smoothness, float tiling = 1.0f);
    lumo::MeshRenderer& Add(lumo::Scene& scene, std::string name,
                            std::shared_ptr<lumo::gfx::Mesh> mesh,
                            std::shared_ptr<lumo::gfx::Material> material, glm::vec3 position,
                            glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

    // Add, on the detail layer.
    lumo::MeshRenderer& AddDetail(lumo::Scene& scene, std::string name,
                                  std::shared_ptr<lumo::gfx::Mesh> mesh,
                                  std::shared_ptr<lumo::gfx::Material> material, glm::vec3 position,
                                  glm::vec3 euler, glm::vec3 scale);

    content::Terrain terrain;
    SceneAssets* assets = nullptr;  // made by the first step
};

// Where the camp fire burns.
glm::vec3 BrinefallCampCentre(const BrinefallWorld& world);

std::shared_ptr<lumo::gfx::Texture> BrinefallTexture(const content::Image& image, const char* name);
// A particle material of that shader over a round white sprite fading out from its middle.
std::shared_ptr<lumo::gfx::Material> BrinefallSoftDot(BrinefallWorld& world, const char* shader,
                                                      const char* name);
// An alpha-tested Foliage material of a card picture, its texture kept with the scene.
std::shared_ptr<lumo::gfx::Material> BrinefallFoliage(BrinefallWorld& world,
                                                      const content::Image& card, const char* name);

// The load steps, in order.
void BuildBrinefallLand(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallShore(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallCamp(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallForest(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallUndergrowth(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallParticles(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallLife(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallCameras(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallSound(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallAnimation(lumo::Scene& scene, BrinefallWorld& world);
void BuildBrinefallCreatures(lumo::Scene& scene, BrinefallWorld& world);

}  // namespace scenes
