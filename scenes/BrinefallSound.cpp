// What Brinefall sounds like and what answers its sounds: surf on both sides of the cove, gulls
// calling as they circle it, now and then an owl, a breaking branch or the bell on the jetty,
// and glowing fungi on the trunks, glass floats on a net and the lanterns' glass flashing as
// each sound reaches them. A switch for the sound and a way out sit in the screen's corner.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "behaviours/AudioController.h"
#include "behaviours/AudioSourceRotator.h"
#include "behaviours/BrinefallMain.h"
#include "behaviours/HiddenSoundMgr.h"
#include "behaviours/SoundEvent.h"
#include "behaviours/SoundResponse.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthesizedClips.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/BrinefallParts.h"
#include "scenes/ControlBuilder.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiBuilder.h"
#include "scenes/content/Place.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Textures.h"

namespace scenes {

using glm::vec3;

namespace {

constexpr int FUNGUS_TREES = 12;  // the trees nearest the camp
constexpr int FUNGI_PER_TREE = 4;
constexpr int FLOATS = 6;

lumo::AudioSource& AddSource(lumo::Scene& scene, std::string name, vec3 position,
                             std::shared_ptr<const lumo::AudioClip> clip, float minDistance) {
    lumo::GameObject& object = scene.CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    auto& source = object.AddComponent<lumo::AudioSource>();
    source.clip = std::move(clip);
    source.minDistance = minDistance;
    return source;
}

// A glowing surface: dark, its light from "_EmissionColor" (driven by its SoundResponse) times
// a one-pixel map of the hue it glows in.
std::shared_ptr<lumo::gfx::Material> Glowing(BrinefallWorld& world, const char* name,
                                             glm::vec4 albedo, glm::u8vec4 glow) {
    auto material = world.Standard(nullptr, 0.6f);
    material->SetColor("_Color", albedo);
    auto map = BrinefallTexture(content::Image{1, 1, {glow.r, glow.g, glow.b, glow.a}}, name);
    material->SetTexture("_EmissiveMap", *map);
    world.assets->held.push_back(std::move(map));
    return material;
}

std::vector<lumo::GameObject*> ObjectsNamed(lumo::Scene& scene, const std::string& name) {
    std::vector<lumo::GameObject*> found;
    for (const auto& object : scene.Objects())
        if (object->Name() == name) found.push_back(object.get());
    return found;
}

// Bracket fungi round the foot of the trunks of the trees nearest the camp.
void AddFungi(lumo::Scene& scene, BrinefallWorld& world, vec3 camp) {
    std::vector<lumo::GameObject*> trees = ObjectsNamed(scene, "Tree");
    auto distance = [camp](const lumo::GameObject* tree) {
        return glm::distance(tree->GetTransform().Position(), camp);
    };
    std::sort(trees.begin(), trees.end(),
              [&](auto* a, auto* b) { return distance(a) < distance(b); });
    trees.resize(std::min<std::size_t>(trees.size(), FUNGUS_TREES));
    auto mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(10, 6), "Fungus");
    auto fungus = Glowing(world, "fungus glow", {0.2f, 0.18f, 0.14f, 1.0f}, {80, 255, 170, 255});
    for (std::size_t t = 0; t < trees.size(); ++t) {
        const lumo::Transform& tree = trees[t]->GetTransform();
        // The trunk's radius at its foot is at most a fifth of the tree's scale.
        const float radius = 0.2f * tree.LocalScale().x;
        for (int i = 0; i < FUNGI_PER_TREE; ++i) {
            const float angle = glm::radians(70.0f * static_cast<float>(t) + 95.0f * i);
            const vec3 out{glm::sin(angle), 0, glm::cos(angle)};
            const vec3 at = tree.Position() + out * radius + vec3(0, 0.5f + 0.3f * i, 0);
            world
                .Add(scene, "Fungus", mesh, fungus, at, {0, glm::degrees(angle), 0},
                     {0.4f, 0.09f, 0.3f})
                .GetGameObject()
                .AddComponent<SoundResponse>();
        }
    }
}

// A fishing net hung to dry from the jetty's rail, its glass floats along the top.
void AddNet(lumo::Scene& scene, BrinefallWorld& world, vec3 from, vec3 to) {
    auto cube = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "Net");
    auto cord = world.Standard(nullptr, 0.05f);
    const vec3 along = to - from;
    const float yaw = glm::degrees(std::atan2(along.x, along.z));
    world
        .Add(scene, "Net", cube, cord, (from + to) * 0.5f - vec3(0, 0.45f, 0), {0, yaw, 0},
             {0.02f, 0.9f, glm::length(along)})
        .color = {0.3f, 0.33f, 0.3f, 1.0f};
    auto ball = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(12, 8), "Glass Float");
    auto glass = Glowing(world, "float glow", {0.05f, 0.12f, 0.1f, 1.0f}, {60, 220, 200, 255});
    for (int i = 0; i < FLOATS; ++i) {
        const vec3 at = from + along * ((static_cast<float>(i) + 0.5f) / FLOATS);
        world.Add(scene, "Glass Float", ball, glass, at, vec3(0), vec3(0.28f))
            .GetGameObject()
            .AddComponent<SoundResponse>();
    }
}

// The lanterns' glass glows amber in the flashes.
void LightLanterns(lumo::Scene& scene, BrinefallWorld& world) {
    std::vector<lumo::GameObject*> lanterns = ObjectsNamed(scene, "Lantern");
    if (lanterns.empty()) return;
    auto& glass = *lanterns.front()->GetComponent<lumo::MeshRenderer>()->SharedMaterial();
    // Dark until the first glow-up, as every reactive surface starts.
    glass.SetColor("_EmissionColor", {0, 0, 0, 1});
    auto map = BrinefallTexture(content::Image{1, 1, {255, 80, 16, 255}}, "lantern glow");
    glass.SetTexture("_EmissiveMap", *map);
    world.assets->held.push_back(std::move(map));
    for (lumo::GameObject* lantern : lanterns) lantern->AddComponent<SoundResponse>();
}

// The bell on a post at the jetty's end, hung from its top.
void AddBell(lumo::Scene& scene, BrinefallWorld& world, vec3 bell) {
    auto wood = world.Standard(nullptr, 0.15f);
    content::Place(scene, "Bell Post",
                   std::make_shared<lumo::gfx::Mesh>(content::MakeCylinder(8), "Bell Post"), wood,
                   bell - vec3(0.25f, 0.6f, 0), vec3(0), {0.12f, 2.2f, 0.12f})
        .color = {0.45f, 0.33f, 0.22f, 1.0f};
    auto brass = world.Standard(nullptr, 0.7f);
    brass->SetFloat("_Metallic", 1.0f);
    brass->SetColor("_Color", {0.78f, 0.6f, 0.3f, 1.0f});
    content::Place(scene, "Bell",
                   std::make_shared<lumo::gfx::Mesh>(content::MakeCylinder(12, 0.6f), "Bell"),
                   brass, bell, vec3(0), {0.35f, 0.4f, 0.35f});
}

void AddHiddenSounds(lumo::Scene& scene, BrinefallWorld& world, vec3 camp, vec3 bell) {
    lumo::GameObject& manager = scene.CreateObject("Hidden Sounds");
    auto& sounds = manager.AddComponent<HiddenSoundMgr>();
    sounds.randMin = 8.0f;
    sounds.randMax = 14.0f;
    const struct {
        const char* name;
        vec3 at;
        std::shared_ptr<const lumo::AudioClip> clip;
    } hidden[] = {
        {"Owl", world.terrain.PointAt(camp.x - 30, camp.z + 25) + vec3(0, 6, 0),
         lumo::synth::Hoot("owl", 2.0f, 5, 0.6f)},
        {"Cracking Branch", world.terrain.PointAt(camp.x + 25, camp.z + 40) + vec3(0, 3, 0),
         lumo::synth::Crack("branch", 0.6f, 9, 0.9f)},
        {"Jetty Bell", bell, lumo::synth::Bell("bell", 330.0f, 4.0f, 0.5f)},
    };
    for (const auto& sound : hidden) {
        lumo::AudioSource& source = AddSource(scene, sound.name, sound.at, sound.clip, 25.0f);
        source.GetTransform().SetParent(&manager.GetTransform(), true);
        source.GetGameObject().AddComponent<SoundEvent>();
    }
}

// Gulls calling as they circle over the cove.
void AddGullCalls(lumo::Scene& scene, vec3 centre) {
    lumo::GameObject& pivot = scene.CreateObject("Cove Centre");
    pivot.GetTransform().SetPosition(centre);
    const struct {
        float radius, angle, speed, offset;
    } gulls[] = {{18, 0, 24, 0}, {26, 130, -18, 2.3f}, {12, 250, 30, 4.1f}};
    for (std::size_t i = 0; i < std::size(gulls); ++i) {
        const float angle = glm::radians(gulls[i].angle);
        lumo::AudioSource& source =
            AddSource(scene, "Gull Call",
                      centre + gulls[i].radius * vec3(glm::sin(angle), 0, glm::cos(angle)),
                      lumo::synth::Call("gull", 5.0f + 1.5f * static_cast<float>(i),
                                        static_cast<std::uint32_t>(31 + i), 0.35f),
                      15.0f);
        auto& rotator = source.GetGameObject().AddComponent<AudioSourceRotator>();
        rotator.speed = gulls[i].speed;
        rotator.rotationCenter = &pivot.GetTransform();
        rotator.audioPlaybackOffset = gulls[i].offset;
    }
}

// Left of the suite's logo, which keeps the corner itself.
void AddControls(lumo::Scene& scene, BrinefallMain& main) {
    lumo::GameObject& canvas = AddCanvas(scene);
    const Placement corner{.anchor = {1, 0}, .pivot = {1, 0}, .size = {36, 36}};
    lumo::ui::Toggle& sound = AddToggle(scene, "Sound Toggle", canvas,
                                        {corner.anchor, corner.pivot, {-332, 16}, corner.size});
    sound.SetIsOn(main.m_AudioOn);
    sound.onValueChanged.Bind(main, "AudioControl");
    AddLabel(scene, "Sound Label", canvas, {corner.anchor, corner.pivot, {-260, 16}, {64, 36}},
             "Sound", 18, lumo::ui::TextAnchor::MiddleLeft)
        .color = {0.95f, 0.96f, 1.0f, 1.0f};
    AddButton(scene, "Exit Button", canvas, {corner.anchor, corner.pivot, {-184, 16}, {64, 36}},
              "Exit", 18)
        .onClick.Bind(main, "RequestExit");
    AddButton(scene, "Quit Button", canvas, {corner.anchor, corner.pivot, {-112, 16}, {64, 36}},
              "Quit", 18)
        .onClick.Bind(main, "Quit");
}

}  // namespace

void BuildBrinefallSound(lumo::Scene& scene, BrinefallWorld& world) {
    lumo::GameObject* eye = scene.FindWithTag(lumo::Camera::MAIN_CAMERA_TAG);
    LUMO_CHECK(eye, "Brinefall's sound step finds no main camera to listen from");
    eye->AddComponent<lumo::AudioListener>();
    auto& main = scene.CreateObject("Brinefall Main").AddComponent<BrinefallMain>();
    main.m_AudioOn = true;

    const vec3 camp = BrinefallCampCentre(world);
    const float shore = world.ShoreAt(camp.x);
    // Out on the water either side of the cove.
    AddSource(scene, "DistantWavesRight", {camp.x + 70, 0, shore - 30},
              lumo::synth::Surf("surf right", 20.0f, 11, 0.7f), 40.0f);
    AddSource(scene, "DistantWavesLeft", {camp.x - 70, 0, shore - 30},
              lumo::synth::Surf("surf left", 20.0f, 12, 0.7f), 40.0f);
    scene.CreateObject("Ambient Sound").AddComponent<AudioController>();
    AddGullCalls(scene, {camp.x, 20, shore - 15});

    // The jetty's end (BrinefallCamp lays it out from x = 14).
    const float jettyShore = world.ShoreAt(14.0f);
    const vec3 deck{0, 1.2f, 0};
    AddNet(scene, world, vec3{15.3f, 0, jettyShore - 6} + deck,
           vec3{15.3f, 0, jettyShore - 18} + deck);
    const vec3 bell = vec3{20, 0, jettyShore - 34} + deck + vec3(0.25f, 1.4f, 0);
    AddBell(scene, world, bell);
    AddHiddenSounds(scene, world, camp, bell);
    AddFungi(scene, world, camp);
    LightLanterns(scene, world);
    AddControls(scene, main);
}

}  // namespace scenes
