// The creatures and characters of the cove: gulls standing on the rocks and the jetty posts, a
// seastar settling on the sand, a survey robot on the beach, a fishing boat at the jetty with
// its pilot and a welding spot on its hull, the anemometer on the camp's mast and the fire's
// flicker.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "behaviours/Antenna.h"
#include "behaviours/BotLook.h"
#include "behaviours/FireLightController.h"
#include "behaviours/LockInPlace.h"
#include "behaviours/PilotLook.h"
#include "behaviours/Seagull.h"
#include "behaviours/Seastar.h"
#include "behaviours/WeldEvent.h"
#include "engine/anim/CameraPath.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthesizedClips.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "scenes/BrinefallParts.h"
#include "scenes/content/Figures.h"
#include "scenes/content/Gull.h"
#include "scenes/content/Place.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/SeastarRig.h"

namespace scenes {

using glm::vec3;

// Startles a character by its message "TransitionToStartled": when something enters its
// trigger, or when its "Cue" is called (by a timer), with the sound on its object.
class StartleCue : public lumo::Behaviour {
    LUMO_BEHAVIOUR(StartleCue)
public:
    lumo::GameObject* startled = nullptr;

    void Cue() {
        if (auto* sound = GetComponent<lumo::AudioSource>()) sound->Play();
        startled->SendMessage("TransitionToStartled");
    }

private:
    static void Describe(lumo::BehaviourType& type) { type.Message<&StartleCue::Cue>("Cue"); }
    void OnTriggerEnter(lumo::Collider& /*other*/) { Cue(); }
};

namespace {

constexpr float JETTY_X = 14.0f;  // where the camp's step lays the jetty
constexpr float POST_TOP = 2.1f;  // of its taller posts
constexpr float BOAT_X = JETTY_X + 3.4f;

lumo::GameObject& Found(lumo::Scene& scene, const char* name) {
    lumo::GameObject* object = scene.Find(name);
    LUMO_CHECK(object, std::string("Brinefall's creatures need the object '") + name + "'");
    return *object;
}

// The top of the boulder whose middle is nearest x on the shore.
vec3 RockTop(lumo::Scene& scene, float x) {
    std::vector<lumo::MeshRenderer*> renderers;
    scene.FindObjectsOfType(renderers, true);
    vec3 best(0.0f);
    float nearest = std::numeric_limits<float>::max();
    for (const lumo::MeshRenderer* renderer : renderers) {
        if (renderer->GetGameObject().Name() != "Rock") continue;
        const lumo::gfx::Bounds bounds = renderer->WorldBounds();
        if (std::abs(bounds.center.x - x) < nearest) {
            nearest = std::abs(bounds.center.x - x);
            best = {bounds.center.x, bounds.Max().y, bounds.center.z};
        }
    }
    return best;
}

void AddGulls(lumo::Scene& scene, BrinefallWorld& world) {
    const content::GullAssets assets;
    auto feathers = world.Standard(nullptr, 0.25f);
    struct Perch {
        vec3 at;
        float yaw;
    };
    // On two boulders by the camp, and on every other tall post of the jetty (posts in pairs
    // every 2.5 m from 5 m inland, 1.1 m either side of its middle).
    const float postShore = world.ShoreAt(JETTY_X);
    const Perch perches[] = {
        {RockTop(scene, -4.0f) - vec3(0, 0.08f, 0), 200},
        {RockTop(scene, 5.0f) - vec3(0, 0.08f, 0), 150},
        {{JETTY_X - 1.1f, POST_TOP, postShore - 10}, 250},
        {{JETTY_X + 1.1f, POST_TOP, postShore - 15}, 100},
        {{JETTY_X - 1.1f, POST_TOP, postShore - 20}, 190},
    };
    for (const Perch& perch : perches) {
        lumo::GameObject& gull =
            content::AddStandingGull(scene, assets, feathers, perch.at, perch.yaw);
        auto& life = gull.AddComponent<Seagull>();
        // Variants come quicker than the defaults: the flight passes them in a few seconds.
        life.minDelay = 2.0f;
        life.maxDelay = 6.0f;
    }
}

// The sand under the seastar, as a static mesh the arms settle on.
void AddSand(lumo::Scene& scene, const BrinefallWorld& world, vec3 at) {
    constexpr int CELLS = 4;
    constexpr float SIZE = 3.0f;
    std::vector<vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= CELLS; ++i)
        for (int j = 0; j <= CELLS; ++j)
            vertices.push_back(world.terrain.PointAt(at.x + SIZE * (i / float(CELLS) - 0.5f),
                                                     at.z + SIZE * (j / float(CELLS) - 0.5f)));
    for (int i = 0; i < CELLS; ++i)
        for (int j = 0; j < CELLS; ++j) {
            const auto a = static_cast<std::uint32_t>(i * (CELLS + 1) + j);
            const std::uint32_t b = a + 1, c = a + CELLS + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    scene.CreateObject("Seastar Sand")
        .AddComponent<lumo::MeshCollider>()
        .SetMesh(std::move(vertices), std::move(indices));
}

void AddSeastar(lumo::Scene& scene, BrinefallWorld& world, vec3 at) {
    AddSand(scene, world, at);
    const content::SeastarRig rig =
        content::BuildSeastarRig(scene, world.Standard(nullptr, 0.35f), at + vec3(0, 0.3f, 0), 20);
    rig.skin->color = {0.92f, 0.38f, 0.16f, 1.0f};
    auto& seastar = rig.root->AddComponent<Seastar>();
    seastar.physicsObjects = rig.arms;
    seastar.skinnedMesh = rig.skin;
}

// A fishing boat moored along the jetty, bow out to sea: a hull with a pointed bow, a deck
// house aft, the pilot at the wheel in front of it.
lumo::GameObject& AddBoat(lumo::Scene& scene, BrinefallWorld& world,
                          const content::FigureAssets& figures, float shore) {
    auto paint = world.Standard(nullptr, 0.4f);
    auto cube = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "Boat Part");
    const vec3 middle{BOAT_X, 0, shore - 16};
    const glm::vec4 hull{0.12f, 0.22f, 0.38f, 1}, deck{0.55f, 0.42f, 0.3f, 1},
        house{0.72f, 0.72f, 0.68f, 1};
    content::Place(scene, "Boat Hull", cube, paint, middle + vec3(0, 0.3f, 0.4f), vec3(0),
                   {2.0f, 1.0f, 5.2f})
        .color = hull;
    content::Place(scene, "Boat Bow", cube, paint, middle + vec3(0, 0.3f, -2.2f), {0, 45, 0},
                   {1.414f, 1.0f, 1.414f})
        .color = hull;
    content::Place(scene, "Boat Deck", cube, paint, middle + vec3(0, 0.81f, 0.4f), vec3(0),
                   {1.9f, 0.02f, 5.1f})
        .color = deck;
    content::Place(scene, "Boat House", cube, paint, middle + vec3(0, 1.45f, 2.0f), vec3(0),
                   {1.5f, 1.3f, 1.6f})
        .color = house;
    lumo::GameObject& pilot =
        content::AddBoatPilot(scene, figures, paint, middle + vec3(0, 0.82f, 0.7f), 180);
    pilot.AddComponent<PilotLook>();
    return pilot;
}

// On the hull's side towards the jetty, at the waterline: a shackle dropped from the jetty
// falls into its trigger and the welding starts, sparks and a blue-white light.
void AddWeldingSpot(lumo::Scene& scene, BrinefallWorld& world, float shore) {
    const vec3 spot{BOAT_X - 1.05f, 0.45f, shore - 14.5f};
    lumo::GameObject& weld = scene.CreateObject("Welding Spot");
    weld.GetTransform().SetPosition(spot);
    weld.GetTransform().SetEulerAngles({0, -90, 0});  // sparks fly out towards the jetty
    auto& volume = weld.AddComponent<lumo::BoxCollider>();
    volume.SetSize(vec3(0.5f));
    volume.SetTrigger(true);
    auto& sparks = weld.AddComponent<lumo::ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.duration = 1.0f;
    sparks.simulationSpace = lumo::SimulationSpace::World;
    sparks.startLifetime = {0.25f, 0.6f};
    sparks.startSpeed = {1.5f, 3.5f};
    sparks.startSize = {0.02f, 0.04f};
    sparks.startColor = lumo::ColorRange({3.0f, 2.2f, 1.2f, 1.0f}, {2.0f, 2.4f, 3.0f, 1.0f});
    sparks.gravityModifier = 0.6f;
    sparks.rateOverTime = 60.0f;
    sparks.shape = lumo::EmitterShape::Cone;
    sparks.radius = 0.02f;
    sparks.angle = 50.0f;
    sparks.maxParticles = 80;
    sparks.SetSharedMaterial(
        std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("ParticlesAdditive")));
    lumo::GameObject& glow = scene.CreateObject("weldLight");
    glow.GetTransform().SetParent(&weld.GetTransform(), false);
    glow.GetTransform().SetLocalPosition({0, 0, 0.2f});
    auto& light = glow.AddComponent<lumo::Light>();
    light.type = lumo::LightType::Point;
    light.color = {0.7f, 0.8f, 1.0f};
    light.intensity = 2.0f;
    light.range = 4.0f;
    light.SetEnabled(false);
    weld.AddComponent<WeldEvent>();

    lumo::GameObject& shackle = scene.CreateObject("Dropped Shackle");
    shackle.GetTransform().SetPosition(spot + vec3(0, 1.9f, 0));
    shackle.AddComponent<lumo::Rigidbody>().SetMass(0.4f);
    shackle.AddComponent<lumo::BoxCollider>().SetSize(vec3(0.08f));
    auto& look = shackle.AddComponent<lumo::MeshRenderer>();
    look.mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "Shackle");
    look.SetSharedMaterial(world.Standard(nullptr, 0.6f));
    look.color = {0.3f, 0.3f, 0.32f, 1};
    shackle.GetTransform().SetLocalScale(vec3(0.08f));
    // It comes to rest on the bottom below the spot.
    lumo::GameObject& bottom = scene.CreateObject("Welding Spot Bottom");
    bottom.GetTransform().SetPosition(spot - vec3(0, 1.3f, 0));
    bottom.AddComponent<lumo::BoxCollider>().SetSize({1.0f, 0.2f, 1.0f});
}

// The pilot looks up as the camera sweeps past the boat: a body pinned to the camera enters a
// trigger at the nearest point of the flight.
void StartleAsTheCameraPasses(lumo::Scene& scene, lumo::GameObject& pilot) {
    lumo::GameObject* eye = scene.FindWithTag(lumo::Camera::MAIN_CAMERA_TAG);
    LUMO_CHECK(eye, "Brinefall's creatures need the main camera");
    const lumo::CameraPath& flight = *eye->GetComponent<lumo::CameraPath>();
    const vec3 boat = pilot.GetTransform().Position();
    vec3 nearest = flight.PositionAt(0.0f);
    for (float t = 0.0f; t <= flight.duration; t += 0.1f)
        if (glm::distance(flight.PositionAt(t), boat) < glm::distance(nearest, boat))
            nearest = flight.PositionAt(t);
    lumo::GameObject& pass = scene.CreateObject("Boat Pass");
    pass.GetTransform().SetPosition(nearest);
    auto& volume = pass.AddComponent<lumo::BoxCollider>();
    volume.SetSize(vec3(4.0f));
    volume.SetTrigger(true);
    pass.AddComponent<StartleCue>().startled = &pilot;

    lumo::GameObject& probe = scene.CreateObject("Camera Probe");
    probe.GetTransform().SetPosition(eye->GetTransform().Position());
    probe.AddComponent<lumo::Rigidbody>().SetKinematic(true);
    probe.AddComponent<lumo::SphereCollider>().SetRadius(0.5f);
    probe.AddComponent<LockInPlace>().anchorPoint = &eye->GetTransform();
}

// The robot on the beach looks up at a gull's cry from the rocks.
void AddRobot(lumo::Scene& scene, BrinefallWorld& world, const content::FigureAssets& figures,
              vec3 camp, float shore) {
    auto paint = world.Standard(nullptr, 0.45f);
    const vec3 at = world.terrain.PointAt(camp.x + 16, shore + 10);
    lumo::GameObject& robot = content::AddSurveyRobot(scene, figures, paint, at, 200);
    robot.AddComponent<BotLook>();
    lumo::GameObject& cry = scene.CreateObject("Gull Cry");
    cry.GetTransform().SetPosition(RockTop(scene, -4.0f));
    auto& sound = cry.AddComponent<lumo::AudioSource>();
    sound.clip = lumo::synth::Call("gull cry", 1.2f, 57);
    auto& cue = cry.AddComponent<StartleCue>();
    cue.startled = &robot;
    cue.InvokeRepeating("Cue", 8.0, 30.0);
}

// Three cups on arms over the top of the flag pole.
void AddAnemometer(lumo::Scene& scene, BrinefallWorld& world, vec3 camp) {
    auto metal = world.Standard(nullptr, 0.55f);
    const vec3 top = world.terrain.PointAt(camp.x + 9, camp.z - 9) + vec3(0, 7.0f, 0);
    lumo::GameObject& spinner = scene.CreateObject("Anemometer");
    spinner.GetTransform().SetPosition(top + vec3(0, 0.12f, 0));
    spinner.AddComponent<Antenna>();
    auto stick = std::make_shared<lumo::gfx::Mesh>(content::MakeCylinder(8), "Anemometer Hub");
    auto cube = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "Anemometer Arm");
    auto cup = std::make_shared<lumo::gfx::Mesh>(content::MakeCylinder(10, 0.3f), "Anemometer Cup");
    auto part = [&](const std::shared_ptr<lumo::gfx::Mesh>& mesh, vec3 at, vec3 euler, vec3 scale) {
        lumo::MeshRenderer& renderer =
            content::Place(scene, mesh->Name(), mesh, metal, vec3(0), vec3(0), scale);
        lumo::Transform& transform = renderer.GetGameObject().GetTransform();
        transform.SetParent(&spinner.GetTransform(), false);
        transform.SetLocalPosition(at);
        transform.SetLocalEulerAngles(euler);
        renderer.color = {0.75f, 0.76f, 0.78f, 1};
    };
    part(stick, vec3(0), vec3(0), {0.06f, 0.12f, 0.06f});
    for (int i = 0; i < 3; ++i) {
        const float yaw = 120.0f * i;
        const vec3 out(glm::sin(glm::radians(yaw)), 0, glm::cos(glm::radians(yaw)));
        part(cube, out * 0.2f, {0, yaw, 0}, {0.015f, 0.015f, 0.4f});
        // The cup's mouth faces along the turn.
        part(cup, out * 0.4f, {0, yaw + 90, 90}, {0.1f, 0.1f, 0.1f});
    }
}

}  // namespace

void BuildBrinefallCreatures(lumo::Scene& scene, BrinefallWorld& world) {
    const vec3 camp = BrinefallCampCentre(world);
    const float shore = world.ShoreAt(camp.x);
    const content::FigureAssets figures;
    AddGulls(scene, world);
    AddSeastar(scene, world, world.terrain.PointAt(camp.x + 10, shore + 4));
    AddRobot(scene, world, figures, camp, shore);
    const float jettyShore = world.ShoreAt(JETTY_X);
    StartleAsTheCameraPasses(scene, AddBoat(scene, world, figures, jettyShore));
    AddWeldingSpot(scene, world, jettyShore);
    AddAnemometer(scene, world, camp);
    Found(scene, "Fire Light").AddComponent<FireLightController>();
}

}  // namespace scenes
