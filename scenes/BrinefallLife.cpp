// What moves in the camp besides the fire and the leaves: gulls circling over the cove, the
// camp's flag in the sea wind, and the lanterns lit at the hut doors.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/BrinefallParts.h"
#include "scenes/content/Place.h"
#include "scenes/content/Primitives.h"

namespace scenes {

using glm::vec3;

namespace {

constexpr float FLAP_SECONDS = 0.6f;
constexpr float FLAG_SWING_SECONDS = 2.4f;

struct Circle {
    glm::vec2 centre;  // x, z from the camp
    float height;      // above the water
    float radius;
    float seconds;  // for a whole round, a whole number of wing beats
    float startAngle;
};

lumo::AnimationCurve Oscillation(float period, float length, float low, float high) {
    std::vector<lumo::Keyframe> keys;
    for (float t = 0.0f; t <= length + 1e-3f; t += period / 2.0f)
        keys.push_back({.time = t, .value = keys.size() % 2 ? high : low});
    return lumo::AnimationCurve(std::move(keys));
}

// A round at a steady pace: the root turns about y, the bird sits out on the radius facing
// along its way, wings beating.
std::shared_ptr<lumo::AnimationClip> CircleClip(const Circle& circle) {
    auto clip = std::make_shared<lumo::AnimationClip>("gull circling");
    clip->SetCurve("", lumo::AnimatedProperty::LocalEulerAngles, 1,
                   lumo::AnimationCurve({{.time = 0.0f,
                                          .value = circle.startAngle,
                                          .interpolation = lumo::KeyInterpolation::Linear},
                                         {.time = circle.seconds,
                                          .value = circle.startAngle + 360.0f,
                                          .interpolation = lumo::KeyInterpolation::Linear}}));
    for (const auto& [wing, sign] : {std::pair{"Body/Left Wing", 1.0f}, {"Body/Right Wing", -1.0f}})
        clip->SetCurve(wing, lumo::AnimatedProperty::LocalEulerAngles, 2,
                       Oscillation(FLAP_SECONDS, circle.seconds, -28.0f * sign, 22.0f * sign));
    clip->wrapMode = lumo::WrapMode::Loop;
    clip->localBounds = {.center = vec3(0),
                         .extents = vec3(circle.radius + 1.5f, 1.5f, circle.radius + 1.5f)};
    return clip;
}

lumo::MeshRenderer& Part(lumo::Scene& scene, lumo::Transform& parent, std::string name,
                         std::shared_ptr<lumo::gfx::Mesh> mesh,
                         std::shared_ptr<lumo::gfx::Material> material, vec3 position, vec3 scale,
                         glm::vec4 color) {
    lumo::MeshRenderer& renderer = content::Place(scene, std::move(name), std::move(mesh),
                                                  std::move(material), position, vec3(0), scale);
    renderer.GetGameObject().GetTransform().SetParent(&parent, false);
    renderer.color = color;
    return renderer;
}

void AddGulls(lumo::Scene& scene, BrinefallWorld& world, vec3 camp, float shore) {
    auto body = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(12, 8), "Gull Body");
    auto wing = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "Gull Wing");
    auto feathers = world.Standard(nullptr, 0.2f);
    const glm::vec4 white{0.95f, 0.95f, 0.93f, 1.0f}, grey{0.62f, 0.64f, 0.68f, 1.0f};
    // Some close over the camp and the beach, others further out over the cove.
    const Circle circles[] = {{{-4, 40}, 19, 10, 12.0f, 0},     {{10, 30}, 21, 8, 9.6f, 140},
                              {{-14, -6}, 18, 16, 14.4f, 60},   {{4, -20}, 22, 14, 10.8f, 250},
                              {{-20, -30}, 15, 12, 13.2f, 200}, {{12, -36}, 20, 18, 16.8f, 320}};
    for (const Circle& circle : circles) {
        lumo::GameObject& gull = scene.CreateObject("Gull");
        gull.GetTransform().SetPosition({camp.x + circle.centre.x,
                                         BrinefallWorld::WATER_LEVEL + circle.height,
                                         shore + circle.centre.y});
        // Out on the radius, flying along +z round the root's y axis, banked into the turn.
        lumo::GameObject& bird = scene.CreateObject("Body");
        bird.GetTransform().SetParent(&gull.GetTransform(), false);
        bird.GetTransform().SetLocalPosition({circle.radius, 0, 0});
        bird.GetTransform().SetLocalEulerAngles({0, 0, 18});
        Part(scene, bird.GetTransform(), "Gull Body", body, feathers, vec3(0), {0.22f, 0.2f, 0.62f},
             white);
        for (const auto& [name, side] : {std::pair{"Left Wing", -1.0f}, {"Right Wing", 1.0f}}) {
            lumo::GameObject& hinge = scene.CreateObject(name);
            hinge.GetTransform().SetParent(&bird.GetTransform(), false);
            hinge.GetTransform().SetLocalPosition({side * 0.08f, 0.05f, 0});
            Part(scene, hinge.GetTransform(), "Gull Feathers", wing, feathers, {side * 0.55f, 0, 0},
                 {1.1f, 0.03f, 0.28f}, grey);
        }
        auto& flight = gull.AddComponent<lumo::Animation>();
        flight.clip = CircleClip(circle);
        flight.AddClip(flight.clip, "circling");
    }
}

void AddFlag(lumo::Scene& scene, BrinefallWorld& world, vec3 camp) {
    const vec3 foot = world.terrain.PointAt(camp.x + 9, camp.z - 9);
    auto wood = world.Standard(nullptr, 0.15f);
    content::Place(scene, "Flag Pole",
                   std::make_shared<lumo::gfx::Mesh>(content::MakeCylinder(8), "Flag Pole"), wood,
                   foot + vec3(0, 3.5f, 0), vec3(0), {0.12f, 7.0f, 0.12f})
        .color = {0.5f, 0.38f, 0.26f, 1.0f};
    // Hinged at the pole: the cloth hangs out along +x, turned to stream inland (+z) in the sea
    // wind, and swings about the pole.
    lumo::GameObject& flag = scene.CreateObject("Flag");
    flag.GetTransform().SetPosition(foot + vec3(0, 6.3f, 0));
    auto cloth = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "Flag Cloth");
    auto dyed = world.Standard(nullptr, 0.1f);
    Part(scene, flag.GetTransform(), "Flag Cloth", cloth, dyed, {0.9f, 0, 0}, {1.8f, 1.1f, 0.03f},
         {0.78f, 0.14f, 0.1f, 1.0f});
    Part(scene, flag.GetTransform(), "Flag Stripe", cloth, dyed, {0.9f, 0, 0}, {1.8f, 0.3f, 0.04f},
         {0.95f, 0.92f, 0.85f, 1.0f});
    auto clip = std::make_shared<lumo::AnimationClip>("flag in the wind");
    clip->SetCurve("", lumo::AnimatedProperty::LocalEulerAngles, 1,
                   Oscillation(FLAG_SWING_SECONDS, FLAG_SWING_SECONDS, -112.0f, -72.0f));
    clip->SetCurve("", lumo::AnimatedProperty::LocalEulerAngles, 0,
                   Oscillation(FLAG_SWING_SECONDS / 3.0f, FLAG_SWING_SECONDS, -4.0f, 4.0f));
    clip->wrapMode = lumo::WrapMode::Loop;
    clip->localBounds = {.center = vec3(0), .extents = vec3(2.0f, 0.8f, 2.0f)};
    auto& wind = flag.AddComponent<lumo::Animation>();
    wind.clip = clip;
    wind.AddClip(clip, "wind");
}

// A lantern by three of the hut doors, each a small warm point light.
void AddLanterns(lumo::Scene& scene, BrinefallWorld& world, vec3 camp) {
    // Dark glass glowing amber: lit white by the sun it would wash out to a pale ball.
    auto glass = world.Standard(nullptr, 0.6f);
    glass->SetColor("_Color", {0.15f, 0.12f, 0.1f, 1.0f});
    glass->SetColor("_EmissionColor", {2.4f, 0.55f, 0.12f, 1.0f});
    auto lantern = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(10, 8), "Lantern");
    for (const float degrees : {-150.0f, -26.0f, 98.0f}) {
        const float angle = glm::radians(degrees);
        // Just in front of the hut, towards the fire.
        const vec3 at = world.terrain.PointAt(camp.x + 13.5f * glm::sin(angle),
                                              camp.z + 13.5f * glm::cos(angle)) +
                        vec3(0, 1.9f, 0);
        content::Place(scene, "Lantern", lantern, glass, at, vec3(0), vec3(0.3f));
        lumo::GameObject& lightObject = scene.CreateObject("Lantern Light");
        lightObject.GetTransform().SetPosition(at);
        auto& light = lightObject.AddComponent<lumo::Light>();
        light.type = lumo::LightType::Point;
        light.color = {1.0f, 0.62f, 0.3f};
        light.intensity = 1.4f;
        light.range = 7.0f;
    }
}

}  // namespace

void BuildBrinefallLife(lumo::Scene& scene, BrinefallWorld& world) {
    const vec3 camp = BrinefallCampCentre(world);
    AddGulls(scene, world, camp, world.ShoreAt(camp.x));
    AddFlag(scene, world, camp);
    AddLanterns(scene, world, camp);
}

}  // namespace scenes
