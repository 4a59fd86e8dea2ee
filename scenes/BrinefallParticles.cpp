#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/particles/ParticleSystem.h"
#include "scenes/BrinefallParts.h"
#include "scenes/SceneAssets.h"

namespace scenes {

using glm::vec3;
using glm::vec4;

namespace {

// Sprites are square, with this many pixels on a side; the buffer size, the loops and the mapping
// to -1..1 all follow from it.
constexpr int SPRITE_SIDE = 32;

// A white sprite whose alpha is `coverage` of the point (-1..1 each way) from its centre.
template <typename Coverage>
content::Image Sprite(Coverage&& coverage) {
    // Every byte starts at 255, so the colour is already white and opaque and the loop below only
    // has to write the alpha byte.
    content::Image image{.width = SPRITE_SIDE,
                         .height = SPRITE_SIDE,
                         .rgba = std::vector<std::uint8_t>(SPRITE_SIDE * SPRITE_SIDE * 4, 255)};
    // Samples are taken at pixel centres, hence the 0.5: column 0 maps to 0.5 / 32 * 2 - 1 =
    // -0.969 and column 31 to 0.969, which keeps the sprite symmetric. Coverage may leave 0..1,
    // because it is clamped before it is scaled to a byte.
    for (int y = 0; y < SPRITE_SIDE; ++y)
        for (int x = 0; x < SPRITE_SIDE; ++x)
            image.rgba[(y * SPRITE_SIDE + x) * 4 + 3] = static_cast<std::uint8_t>(
                std::lround(255.0f * glm::clamp(coverage((x + 0.5f) / SPRITE_SIDE * 2.0f - 1.0f,
                                                         (y + 0.5f) / SPRITE_SIDE * 2.0f - 1.0f),
                                                0.0f, 1.0f)));
    return image;
}

// Needs world.assets to be set, since it is dereferenced without a test. The name is given to the
// texture, not to the material.
std::shared_ptr<lumo::gfx::Material> ParticleMaterial(BrinefallWorld& world, const char* shader,
                                                      const content::Image& sprite,
                                                      const char* name) {
    auto texture = BrinefallTexture(sprite, name);
    auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find(shader));
    // The material is handed a reference and not the shared pointer, so the texture is also put
    // into the scene's held list. The move comes last because it empties the local pointer.
    material->SetTexture("_MainTex", *texture);
    world.assets->held.push_back(std::move(texture));
    return material;
}

// One place where leaves fall; the builder below turns each entry into its own object and particle
// system.
struct LeafFall {
    const char* name;
    glm::vec2 at;  // x and z; the leaves start in the canopy above the ground there
    float spread;  // half the box they start in
    float rate;    // leaves per second
    std::uint32_t seed;
};

}  // namespace

std::shared_ptr<lumo::gfx::Material> BrinefallSoftDot(BrinefallWorld& world, const char* shader,
                                                      const char* name) {
    return ParticleMaterial(world, shader, Sprite([](float x, float y) {
                                const float fade = 1.0f - std::hypot(x, y);
                                return fade * fade;
                            }),
                            name);
}

// Leaves blowing off the trees along the flight, and the camp fire's flames.
void BuildBrinefallParticles(lumo::Scene& scene, BrinefallWorld& world) {
    auto leaf = ParticleMaterial(world, "ParticlesAlphaBlended", Sprite([](float x, float y) {
                                     // A pointed leaf: a lens twice as long as it is wide.
                                     return 6.0f * (1.0f - std::abs(x) - 2.0f * y * y) * 0.5f;
                                 }),
                                 "leaf");
    const vec3 camp = BrinefallCampCentre(world);
    const LeafFall falls[] = {{"Leafs1", {camp.x - 30, camp.z + 8}, 1.9f, 10, 11},
                              {"Leafs2", {camp.x + 30, camp.z + 4}, 1.9f, 10, 12},
                              {"Leafs3", {camp.x + 4, camp.z + 40}, 3.0f, 16, 13},
                              {"Leafs4", {camp.x - 18, camp.z + 62}, 2.0f, 12, 14}};
    for (const LeafFall& fall : falls) {
        lumo::GameObject& object = scene.CreateObject(fall.name);
        object.GetTransform().SetPosition(world.terrain.PointAt(fall.at.x, fall.at.y) +
                                          vec3(0, 6.5f, 0));
        auto& leaves = object.AddComponent<lumo::ParticleSystem>();
        leaves.randomSeed = fall.seed;
        leaves.shape = lumo::EmitterShape::Box;
        leaves.boxSize = vec3(2.0f * fall.spread, 1.0f, 2.0f * fall.spread);
        leaves.duration = 8.0f;
        leaves.prewarm = true;
        leaves.simulationSpace = lumo::SimulationSpace::World;
        leaves.rateOverTime = fall.rate;
        leaves.startLifetime = {5.0f, 7.0f};
        leaves.startSpeed = {0.3f, 0.8f};
        leaves.startSize = {0.18f, 0.3f};
        leaves.startRotation = {0.0f, 360.0f};
        leaves.startColor = {vec4(0.85f, 0.42f, 0.1f, 1.0f), vec4(0.95f, 0.75f, 0.2f, 1.0f)};
        leaves.gravityModifier = 0.02f;  // they flutter down slowly
        leaves.colorOverLifetime = {{0.0f, vec4(1.0f, 1.0f, 1.0f, 0.0f)},
                                    {0.1f, vec4(1.0f)},
                                    {0.85f, vec4(1.0f)},
                                    {1.0f, vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
        leaves.SetSharedMaterial(leaf);
    }

    lumo::GameObject& fireObject = scene.CreateObject("FireMobile");
    fireObject.GetTransform().SetPosition(camp + vec3(0, 0.1f, 0));
    fireObject.GetTransform().SetEulerAngles({-90, 0, 0});  // the cone points up
    auto& fire = fireObject.AddComponent<lumo::ParticleSystem>();
    fire.randomSeed = 21;
    fire.radius = 0.3f;
    fire.angle = 8.0f;
    fire.rateOverTime = 70.0f;
    fire.duration = 2.0f;
    fire.prewarm = true;
    fire.startLifetime = {0.6f, 1.0f};
    fire.startSpeed = {1.1f, 1.9f};
    fire.startSize = {0.4f, 0.7f};
    fire.startRotation = {0.0f, 360.0f};
    fire.startColor = {vec4(1.0f), vec4(0.9f, 0.85f, 0.8f, 1.0f)};
    // Blended, not added: however many flames overlap, the core is no brighter than the hottest
    // of them, so it stays yellow-white rather than summing to a white ball, and the tongues
    // keep their orange and red over the sunlit grass. Colours in HDR, for the tone mapping and
    // the bloom.
    fire.colorOverLifetime = {{0.0f, vec4(5.0f, 2.2f, 0.5f, 0.8f)},
                              {0.3f, vec4(1.8f, 0.3f, 0.03f, 0.7f)},
                              {0.7f, vec4(0.9f, 0.12f, 0.01f, 0.45f)},
                              {1.0f, vec4(0.3f, 0.03f, 0.0f, 0.0f)}};
    fire.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    fire.SetSharedMaterial(BrinefallSoftDot(world, "ParticlesAlphaBlended", "flame"));
}

}  // namespace scenes
