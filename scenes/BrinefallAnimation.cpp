// What moves on Brinefall's surfaces and in its air: caustics on the jetty, the embers' glow,
// the sea's drifting streaks, the dusk sky that travels with the camera, a glare as the flight
// comes out of the trees, the suite's logo, and the small emitters that only run near the camera.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/AnimatedCaustics.h"
#include "behaviours/AnimatedEmissive.h"
#include "behaviours/CameraDeAlpha.h"
#include "behaviours/CenterSkydome.h"
#include "behaviours/ChangeAlpha.h"
#include "behaviours/ParticleSystemManager.h"
#include "behaviours/UpdateLogoPosition.h"
#include "behaviours/WaveScroller.h"
#include "engine/anim/CameraPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "scenes/BrinefallParts.h"
#include "scenes/SceneAssets.h"
#include "scenes/content/FlipBooks.h"
#include "scenes/content/Logo.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Sky.h"

namespace scenes {

using glm::vec3;
using glm::vec4;

namespace {

constexpr float JETTY_X = 14.0f;        // where the camp's jetty leaves the shore
constexpr float CLOUD_RADIUS = 600.0f;  // inside the main camera's far plane
constexpr float CLOUD_HEIGHT = 130.0f;
// The flight's waypoint where the camera comes out of the trees into the low sun.
constexpr int GLARE_WAYPOINT = 5;
constexpr float EMITTERS_REACH = 50.0f;  // metres from the camera within which they emit
constexpr int FIREFLY_SWARMS = 14;
constexpr int SPRAY_POINTS = 18;

std::vector<std::shared_ptr<lumo::gfx::Texture>> Textures(const std::vector<content::Image>& images,
                                                          const std::string& name) {
    std::vector<std::shared_ptr<lumo::gfx::Texture>> textures;
    for (std::size_t i = 0; i < images.size(); ++i)
        textures.push_back(std::make_shared<lumo::gfx::Texture>(
            content::MakeTexture(images[i], name + " " + std::to_string(i))));
    return textures;
}

// Light off the water dancing on the jetty's side and posts, from a spot low over the sea.
void AddJettyCaustics(lumo::Scene& scene, BrinefallWorld& world) {
    const float z = world.ShoreAt(JETTY_X) - 12.0f;
    lumo::GameObject& object = scene.CreateObject("Jetty Caustics");
    object.GetTransform().SetPosition({JETTY_X - 5.0f, 0.3f, z});
    object.GetTransform().SetEulerAngles({-12, 90, 0});  // towards the jetty, a little upwards
    auto& light = object.AddComponent<lumo::Light>();
    light.type = lumo::LightType::Spot;
    light.color = {1.0f, 0.86f, 0.62f};
    light.intensity = 10.0f;  // a cookie mostly dark between its bright threads
    light.range = 14.0f;
    light.spotAngle = 90.0f;
    object.AddComponent<AnimatedCaustics>().frames =
        Textures(content::MakeCausticFrames(41, 16, 64), "caustics");
}

// A low bed of coals in the fire ring, glowing through a flip-book of heat.
void AddEmbers(lumo::Scene& scene, BrinefallWorld& world) {
    auto coals = world.Standard(nullptr, 0.05f);
    coals->SetColor("_Color", {0.08f, 0.06f, 0.05f, 1.0f});
    coals->SetColor("_EmissionColor", {2.4f, 0.62f, 0.12f, 1.0f});
    lumo::MeshRenderer& bed = world.AddDetail(
        scene, "Embers",
        std::make_shared<lumo::gfx::Mesh>(content::MakeLumpySphere(43, 0.3f, 16, 8), "Embers"),
        coals, BrinefallCampCentre(world), vec3(0), {1.6f, 0.25f, 1.6f});
    auto& glow = bed.GetGameObject().AddComponent<AnimatedEmissive>();
    glow.fps = 12.0f;
    glow.frames = Textures(content::MakeEmberFrames(44, 12, 64), "embers");
}

// Streaks of current over the sea: two layers of the same drifting bands at different scales,
// scrolled apart.
void ScrollSea(lumo::Scene& scene, BrinefallWorld& world) {
    const content::Noise streaks(45, glm::ivec2(4));
    constexpr int SIZE = 128;
    content::Image image{SIZE, SIZE, std::vector<std::uint8_t>(SIZE * SIZE * 4, 255)};
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // Stretched along x, so the bands lie along the shore.
            const float band = streaks.Fbm({4.0f * x / SIZE, 4.0f * y / SIZE}, 4);
            const auto grey = static_cast<std::uint8_t>(255.0f * (0.88f + 0.12f * band));
            std::uint8_t* p = &image.rgba[(y * SIZE + x) * 4];
            p[0] = p[1] = p[2] = grey;
        }
    auto texture = std::make_shared<lumo::gfx::Texture>(content::MakeTexture(image, "sea streaks"));
    lumo::MeshRenderer& sea = *scene.Find("Water")->GetComponent<lumo::MeshRenderer>();
    lumo::gfx::Material& water = *sea.SharedMaterial();
    water.SetTexture("_MainTex", *texture);
    water.SetTextureScale("_MainTex", {0.25f, 1.0f});
    water.SetTexture("_DetailAlbedoMap", *texture);
    water.SetTextureScale("_DetailAlbedoMap", {0.6f, 2.0f});
    world.assets->held.push_back(std::move(texture));
    auto& scroller = sea.GetGameObject().AddComponent<WaveScroller>();
    scroller.scrollSpeed1 = {0.004f, 0.002f};
    scroller.scrollSpeed2 = {-0.006f, 0.003f};
}

// The dusk sky with the sun's disc and the warm-lit clouds, kept round the camera.
void AddSkyDome(lumo::Scene& scene, BrinefallWorld& world, lumo::GameObject& eye) {
    lumo::GameObject& dome = scene.CreateObject("Sky Dome");
    auto sky = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("SkyDome"));
    // Dusk whatever the sun's height: the day pair is the dusk pair.
    for (const char* zenith : {"_ZenithColor", "_DuskZenithColor"})
        sky->SetColor(zenith, {0.16f, 0.2f, 0.4f, 1.0f});
    for (const char* horizon : {"_HorizonColor", "_DuskHorizonColor"})
        sky->SetColor(horizon, BrinefallWorld::HORIZON);
    lumo::MeshRenderer& shell = world.Add(
        scene, "Sky", std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(32, 16), "Sky"), sky,
        vec3(0), vec3(0), vec3(2.0f * CLOUD_RADIUS));
    shell.GetTransform().SetParent(&dome.GetTransform());

    auto clouds = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Clouds"));
    auto cloudImage = BrinefallTexture(content::MakeCloudImage(46), "brinefall clouds");
    clouds->SetTexture("_MainTex", *cloudImage);
    clouds->SetColor("_TintColor", {1.0f, 0.72f, 0.55f, 0.85f});  // lit from below by the sun
    world.assets->held.push_back(std::move(cloudImage));
    lumo::MeshRenderer& layer =
        world.Add(scene, "Clouds",
                  std::make_shared<lumo::gfx::Mesh>(
                      content::MakeCloudLayer(CLOUD_RADIUS, CLOUD_HEIGHT), "Cloud Layer"),
                  clouds, {0, -15.0f, 0});  // the layer's rim just below the eye's horizon
    layer.GetTransform().SetParent(&dome.GetTransform());

    eye.AddComponent<CenterSkydome>().skyDome = &dome.GetTransform();
}

// A glare over the view as the flight turns into the sun, with the camera's flares paused.
void AddGlare(lumo::Scene& scene, lumo::GameObject& eye) {
    scene.Find("Sun")->AddComponent<lumo::LensFlare>().color = {1.0f, 0.75f, 0.5f, 1.0f};
    eye.AddComponent<lumo::FlareLayer>();

    constexpr int SIZE = 64;
    content::Image image{SIZE, SIZE, std::vector<std::uint8_t>(SIZE * SIZE * 4, 255)};
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const float u = (x + 0.5f) / SIZE * 2.0f - 1.0f, v = (y + 0.5f) / SIZE * 2.0f - 1.0f;
            image.rgba[(y * SIZE + x) * 4 + 3] =
                static_cast<std::uint8_t>(255.0f * 0.6f * std::exp(-2.5f * (u * u + v * v)));
        }
    lumo::GameObject& glare = scene.CreateObject("Glare");
    glare.GetTransform().SetParent(&eye.GetTransform(), false);
    glare.GetTransform().SetLocalPosition({0, 0, 1});
    glare.GetTransform().SetLocalScale(vec3(4.0f));
    auto& sprite = glare.AddComponent<lumo::SpriteRenderer>();
    sprite.SetSprite(BrinefallTexture(image, "glare"));
    sprite.color = {1.0f, 0.88f, 0.7f, 0.0f};
    sprite.SetEnabled(false);
    glare.AddComponent<ChangeAlpha>();

    auto& flight = *eye.GetComponent<lumo::CameraPath>();
    std::vector<lumo::CameraWaypoint> points = flight.Waypoints();
    points[GLARE_WAYPOINT].message = "OnChangeAlpha";
    points[GLARE_WAYPOINT].messageTarget = &glare;
    flight.SetWaypoints(std::move(points));
}

void AddLogo(lumo::Scene& scene) {
    lumo::GameObject& canvas = scene.CreateObject("Logo Canvas");
    canvas.AddComponent<lumo::ui::Canvas>();
    lumo::GameObject& logo = scene.CreateObject("KestrumLogo");
    logo.GetTransform().SetParent(&canvas.GetTransform(), false);
    logo.AddComponent<lumo::ui::UIRect>().size = glm::vec2(72.0f);
    auto& image = logo.AddComponent<lumo::ui::Image>();
    image.texture = std::make_shared<lumo::gfx::Texture>(
        content::MakeTexture(content::MakeKestrumLogo(128), "KestrumLogo"));
    image.color = {1.0f, 1.0f, 1.0f, 0.8f};
    canvas.AddComponent<UpdateLogoPosition>();
}

lumo::ParticleSystem& Emitter(lumo::Scene& scene, lumo::GameObject& parent, const char* name,
                              vec3 position, std::uint32_t seed) {
    lumo::GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetParent(&parent.GetTransform());
    object.GetTransform().SetPosition(position);
    auto& system = object.AddComponent<lumo::ParticleSystem>();
    system.randomSeed = seed;
    system.prewarm = true;
    system.simulationSpace = lumo::SimulationSpace::World;
    return system;
}

// Sparks over the fire, fireflies among the trees and spray where the waves meet the shore,
// each switched on only near the camera.
void AddSmallEmitters(lumo::Scene& scene, BrinefallWorld& world) {
    lumo::GameObject& root = scene.CreateObject("Small Emitters");
    auto glow = BrinefallSoftDot(world, "ParticlesAdditive", "spark");
    auto spray = BrinefallSoftDot(world, "ParticlesAlphaBlended", "spray");
    const vec3 camp = BrinefallCampCentre(world);

    lumo::ParticleSystem& sparks = Emitter(scene, root, "Sparks", camp + vec3(0, 0.3f, 0), 47);
    sparks.GetTransform().SetEulerAngles({-90, 0, 0});  // up
    sparks.radius = 0.4f;
    sparks.angle = 15.0f;
    sparks.rateOverTime = 14.0f;
    sparks.duration = 3.0f;
    sparks.startLifetime = {1.2f, 2.2f};
    sparks.startSpeed = {1.2f, 2.4f};
    sparks.startSize = {0.04f, 0.08f};
    sparks.startColor = {vec4(4.0f, 1.4f, 0.3f, 1.0f), vec4(3.0f, 0.8f, 0.15f, 1.0f)};
    sparks.gravityModifier = -0.03f;  // the fire's draught carries them up
    sparks.colorOverLifetime = {{0.0f, vec4(1.0f)}, {1.0f, vec4(0.3f, 0.1f, 0.0f, 0.0f)}};
    sparks.SetSharedMaterial(glow);

    for (int i = 0; i < FIREFLY_SWARMS; ++i) {
        // Inland among the trees, in a fan behind the camp.
        const float angle = glm::radians(-75.0f + 150.0f * i / (FIREFLY_SWARMS - 1));
        const float reach = content::RandomRange(48, i, 22.0f, 60.0f);
        const vec3 at = world.terrain.PointAt(camp.x + reach * std::sin(angle),
                                              camp.z + reach * std::cos(angle));
        lumo::ParticleSystem& flies = Emitter(scene, root, "Fireflies", at + vec3(0, 1.2f, 0),
                                              static_cast<std::uint32_t>(60 + i));
        flies.shape = lumo::EmitterShape::Box;
        flies.boxSize = {6.0f, 1.5f, 6.0f};
        flies.rateOverTime = 2.5f;
        flies.duration = 6.0f;
        flies.startLifetime = {4.0f, 6.0f};
        flies.startSpeed = {0.05f, 0.25f};
        flies.startSize = {0.05f, 0.09f};
        flies.startColor = {vec4(1.1f, 1.5f, 0.3f, 1.0f), vec4(0.8f, 1.2f, 0.2f, 1.0f)};
        flies.colorOverLifetime = {{0.0f, vec4(0.0f)},
                                   {0.2f, vec4(1.0f)},
                                   {0.5f, vec4(0.2f)},
                                   {0.7f, vec4(1.0f)},
                                   {1.0f, vec4(0.0f)}};
        flies.SetSharedMaterial(glow);
    }

    for (int i = 0; i < SPRAY_POINTS; ++i) {
        const float x = -80.0f + 170.0f * i / (SPRAY_POINTS - 1);
        lumo::ParticleSystem& splash =
            Emitter(scene, root, "Spray", {x, BrinefallWorld::WATER_LEVEL, world.ShoreAt(x) - 1.0f},
                    static_cast<std::uint32_t>(80 + i));
        splash.GetTransform().SetEulerAngles({-70, 0, 0});  // up, leaning inland
        splash.radius = 1.5f;
        splash.angle = 20.0f;
        splash.rateOverTime = 0.0f;
        splash.duration = 5.0f;  // the surf's beat
        splash.bursts = {{0.0f + 0.27f * (i % 5), 24}};
        splash.startLifetime = {0.6f, 1.1f};
        splash.startSpeed = {1.5f, 3.0f};
        splash.startSize = {0.2f, 0.45f};
        splash.startColor = vec4(0.95f, 0.93f, 0.9f, 0.7f);
        splash.gravityModifier = 0.5f;
        splash.colorOverLifetime = {{0.0f, vec4(1.0f)}, {1.0f, vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
        splash.sizeOverLifetime = {{0.0f, 0.6f}, {1.0f, 1.4f}};
        splash.SetSharedMaterial(spray);
    }

    root.AddComponent<ParticleSystemManager>().mParticleActiveDistanceSqrd =
        EMITTERS_REACH * EMITTERS_REACH;
}

}  // namespace

void BuildBrinefallAnimation(lumo::Scene& scene, BrinefallWorld& world) {
    AddJettyCaustics(scene, world);
    AddEmbers(scene, world);
    ScrollSea(scene, world);
    lumo::GameObject& eye = *scene.FindWithTag(lumo::Camera::MAIN_CAMERA_TAG);
    AddSkyDome(scene, world, eye);
    AddGlare(scene, eye);
    eye.AddComponent<CameraDeAlpha>();
    AddLogo(scene);
    AddSmallEmitters(scene, world);
}

}  // namespace scenes
