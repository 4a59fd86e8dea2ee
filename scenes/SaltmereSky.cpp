// The sky over Saltmere through the day: a dome the sun lights, a cloud layer, and the time of
// day on a sky-sampling camera, with the harbour probe's cubes baked for its time steps while the
// scene loads.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "behaviours/TimeOfDay.h"
#include "engine/core/Error.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/ReadableTexture.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/Sky.h"
#include "scenes/content/Textures.h"

namespace scenes::saltmere {
namespace {

using glm::vec3;

constexpr std::uint32_t SEED = 730;
// Baked cubes from the earliest time to the latest.
constexpr int CUBE_STEPS = 5;
constexpr float CLOUD_RADIUS = 800.0f;
constexpr float CLOUD_HEIGHT = 180.0f;  // of the layer's crown above the water
constexpr int SAMPLER_SIZE = 16;

struct ColorKey {
    float at;  // range fraction
    vec3 color;
};
// Dawn's low red sun, white by day, the scene's warm evening light, a red sunset over the sea.
constexpr std::array<ColorKey, 5> SUN_KEYS{{{0.0f, {1.0f, 0.5f, 0.3f}},
                                            {0.15f, {1.0f, 0.8f, 0.62f}},
                                            {0.45f, {1.0f, 0.97f, 0.92f}},
                                            {5.0f / 6.0f, {1.0f, 0.86f, 0.68f}},
                                            {1.0f, {1.0f, 0.42f, 0.22f}}}};
constexpr std::array<ColorKey, 5> CLOUD_KEYS{{{0.0f, {0.95f, 0.66f, 0.6f}},
                                              {0.2f, {0.98f, 0.94f, 0.92f}},
                                              {0.5f, {1.0f, 1.0f, 1.0f}},
                                              {5.0f / 6.0f, {1.0f, 0.85f, 0.74f}},
                                              {1.0f, {0.88f, 0.5f, 0.44f}}}};

vec3 ColorAt(std::span<const ColorKey> keys, float f) {
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (f <= keys[i].at)
            return glm::mix(keys[i - 1].color, keys[i].color,
                            (f - keys[i - 1].at) / (keys[i].at - keys[i - 1].at));
    return keys.back().color;
}

// Left to right from the earliest time to the latest.
std::shared_ptr<lumo::gfx::ReadableTexture> Gradient(std::span<const ColorKey> keys,
                                                     std::string name) {
    constexpr int WIDTH = 64, HEIGHT = 2;
    auto gradient = std::make_shared<lumo::gfx::ReadableTexture>(WIDTH, HEIGHT, std::move(name));
    for (int x = 0; x < WIDTH; ++x)
        for (int y = 0; y < HEIGHT; ++y)
            gradient->SetPixel(
                x, y, glm::vec4(ColorAt(keys, (static_cast<float>(x) + 0.5f) / WIDTH), 1.0f));
    gradient->Apply();
    return gradient;
}

lumo::MeshRenderer& OnSkyLayer(lumo::MeshRenderer& renderer) {
    renderer.GetGameObject().SetLayer(SKY_LAYER);
    return renderer;
}

// As the time of day turns the sun: up from the horizon at the earliest time, down to it at the
// latest.
float SunPitch(float rangeFraction) { return rangeFraction * 180.0f; }

// Renders the harbour probe's cube for each step of the time of day, the sun and the clouds
// where that step puts them, and the sampler's sky at the scene's own time: in the scene's first
// frame, when everything it shows stands, before the time of day starts.
class TimeStepCubes : public lumo::Behaviour {
    LUMO_BEHAVIOUR(TimeStepCubes)
public:
    const TimeOfDay* time = nullptr;
    std::shared_ptr<lumo::gfx::Material> cloudMaterial;
    std::vector<lumo::gfx::Texture*> cubes;  // from the earliest time to the latest

private:
    void Start() {
        lumo::Light& sun = *time->sunLight;
        const vec3 angles = sun.GetTransform().EulerAngles();
        const auto setTime = [&](float f) {
            sun.GetTransform().SetEulerAngles({SunPitch(f), angles.y, angles.z});
            sun.color = ColorAt(SUN_KEYS, f);
            cloudMaterial->SetColor("_TintColor", glm::vec4(ColorAt(CLOUD_KEYS, f), 1.0f));
        };
        const auto last = static_cast<float>(cubes.size() - 1);
        for (std::size_t step = 0; step < cubes.size(); ++step) {
            setTime(static_cast<float>(step) / last);
            LUMO_CHECK(time->reflectionProbe->RenderInto(*cubes[step]),
                       "the harbour probe cannot render " + cubes[step]->Name());
        }
        const float f = (time->currentTime - time->earliestTime) /
                        (time->latestTime - time->earliestTime);
        setTime(f);
        GetComponent<lumo::Camera>()->Render();
        time->reflectionProbe->customBakedTexture =
            cubes[static_cast<std::size_t>(std::lround(f * last))]->Handle();
        // The time of day reads the sun's heading from its angles as it finds them; a pitch
        // past 90 degrees would come back as the opposite heading.
        sun.GetTransform().SetEulerAngles(angles);
    }
};

}  // namespace

void AddSky(lumo::Scene& scene, Kit& kit) {
    OnSkyLayer(Place(scene, "Sky", kit.Mesh(lumo::gfx::MakeSphere(32, 16), "saltmere sky"),
                     std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("SkyDome")),
                     vec3(0), vec3(0), vec3(2.0f * CLOUD_RADIUS)));
    auto cloudMaterial = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Clouds"));
    cloudMaterial->SetTexture("_MainTex", kit.Keep(content::MakeTexture(
                                              content::MakeCloudImage(SEED), "saltmere clouds")));
    lumo::MeshRenderer& clouds = OnSkyLayer(
        Place(scene, "Clouds",
              kit.Mesh(content::MakeCloudLayer(CLOUD_RADIUS, CLOUD_HEIGHT), "saltmere cloud layer"),
              cloudMaterial, {0, WATER_LEVEL, 0}));

    // Looks level at the horizon inland, through a narrow view: its first pixel, the fog's
    // colour, is the haze there.
    auto sampled = std::make_shared<lumo::gfx::RenderTarget>(lumo::gfx::RenderTargetDesc{
        .width = SAMPLER_SIZE, .height = SAMPLER_SIZE, .name = "saltmere sky sampler"});
    kit.held.push_back(sampled);
    lumo::GameObject& samplerObject = scene.CreateObject("Sky Sampler");
    samplerObject.GetTransform().SetPosition({0, QUAY_TOP + 2.0f, kit.quayEdge});
    auto& sampler = samplerObject.AddComponent<lumo::Camera>();
    sampler.targetTexture = sampled.get();
    sampler.fieldOfView = 2.0f;
    sampler.farClipPlane = 2.0f * CLOUD_RADIUS;
    sampler.clearFlags = lumo::CameraClearFlags::SolidColor;
    sampler.cullingMask = 1u << SKY_LAYER;
    sampler.renderShadows = false;

    // Started first, so that the time of day's first application finds the cubes and the sky.
    auto& cubes = samplerObject.AddComponent<TimeStepCubes>();
    auto& time = samplerObject.AddComponent<TimeOfDay>();
    time.currentTime = TIME_OF_DAY;
    time.earliestTime = EARLIEST_TIME;
    time.latestTime = EARLIEST_TIME + TIME_RANGE;
    time.sunLight = scene.Find("Sun")->GetComponent<lumo::Light>();
    time.clouds = &clouds;
    time.reflectionProbe = scene.Find("Harbour Probe")->GetComponent<lumo::ReflectionProbe>();
    time.GlobalFogGo = scene.Find("Main Camera");
    const auto sunColors = Gradient(SUN_KEYS, "saltmere sun colours");
    const auto cloudColors = Gradient(CLOUD_KEYS, "saltmere cloud colours");
    kit.held.insert(kit.held.end(), {sunColors, cloudColors});
    time.sunColors = sunColors.get();
    time.cloudColors = cloudColors.get();
    cubes.time = &time;
    cubes.cloudMaterial = cloudMaterial;
    for (int step = 0; step < CUBE_STEPS; ++step) {
        lumo::gfx::Texture& cube = kit.Keep(lumo::gfx::Texture(
            {.width = time.reflectionProbe->resolution,
             .height = time.reflectionProbe->resolution,
             .dimension = lumo::gfx::TextureDimension::Cube,
             .filter = lumo::gfx::FilterMode::Trilinear,
             .mipmaps = true,
             .name = "saltmere harbour at time step " + std::to_string(step)}));
        cubes.cubes.push_back(&cube);
        time.reflectionCubeMaps.push_back(cube.Handle());
    }
}

}  // namespace scenes::saltmere
