#include <vector>

#include "engine/anim/CameraPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/effects/Antialiasing.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "engine/render/effects/SunShafts.h"
#include "scene_benchmark/GameController.h"
#include "scene_benchmark/NTime.h"
#include "scenes/BrinefallParts.h"
#include "scenes/content/ScreenCamera.h"

namespace scenes {

using glm::vec3;
using Kestrum::Benchmark::GameController;

namespace {

constexpr float FLIGHT_SECONDS = 26.0f;
constexpr glm::vec4 SKY_ZENITH{0.18f, 0.24f, 0.45f, 1.0f};

void Sky(lumo::Camera& camera) {
    camera.clearFlags = lumo::CameraClearFlags::Skybox;
    camera.farClipPlane = 700.0f;
    camera.sky.zenithColor = SKY_ZENITH;
    camera.sky.horizonColor = BrinefallWorld::HORIZON;
    camera.sky.groundColor = {0.25f, 0.2f, 0.2f, 1.0f};
}

// Eye height above the ground at x, z.
vec3 Above(const BrinefallWorld& world, float x, float z, float height) {
    return world.terrain.PointAt(x, z) + vec3(0, height, 0);
}

// In from the sea over the beach, up through the camp and the forest behind it, then round and
// up over the camp to look back at the cove and the setting sun, where the off-screen tiles
// stay.
std::vector<lumo::CameraWaypoint> Flight(const BrinefallWorld& world) {
    const vec3 camp = BrinefallCampCentre(world);
    auto at = [](vec3 position, vec3 target) {
        return lumo::CameraWaypoint{
            .position = position, .looksAtTarget = true, .lookTarget = target};
    };
    const float shore = world.ShoreAt(camp.x);
    return {
        at({camp.x + 30, 9, shore - 45}, camp + vec3(0, 3, 0)),
        at({camp.x + 14, 5, shore - 14}, camp + vec3(0, 2, 0)),
        at(Above(world, camp.x + 8, camp.z - 14, 2.8f), camp + vec3(0, 1, 0)),
        at(Above(world, camp.x - 9, camp.z - 6, 2.2f), camp + vec3(6, 1, 20)),
        at(Above(world, camp.x - 14, camp.z + 22, 2.6f), Above(world, camp.x + 4, camp.z + 50, 2)),
        at(Above(world, camp.x + 4, camp.z + 48, 3.0f), Above(world, camp.x + 20, camp.z + 30, 2)),
        at(Above(world, camp.x + 24, camp.z + 40, 12.0f), {camp.x - 10, 0, shore - 50}),
    };
}

}  // namespace

// The sun, the main camera with its effects on its flight, the camera of the off-screen phase
// and the controller that measures them.
void BuildBrinefallCameras(lumo::Scene& scene, BrinefallWorld& world) {
    lumo::RenderSettings::ambientLight = {0.3f, 0.27f, 0.32f};
    lumo::RenderSettings::fog = true;
    lumo::RenderSettings::fogMode = lumo::FogMode::Linear;
    lumo::RenderSettings::fogColor = BrinefallWorld::HORIZON;
    lumo::RenderSettings::fogStartDistance = 60.0f;
    lumo::RenderSettings::fogEndDistance = 520.0f;

    // Low over the sea, so the forest is lit towards the land and backlit looking out.
    lumo::GameObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetEulerAngles({13, 25, 0});
    auto& sun = sunObject.AddComponent<lumo::Light>();
    sun.color = {1.0f, 0.8f, 0.58f};
    sun.intensity = 1.6f;
    sun.shadows = lumo::LightShadows::Soft;

    lumo::GameObject& fireLight = scene.CreateObject("Fire Light");
    fireLight.GetTransform().SetPosition(BrinefallCampCentre(world) + vec3(0, 1.2f, 0));
    auto& glow = fireLight.AddComponent<lumo::Light>();
    glow.type = lumo::LightType::Point;
    glow.color = {1.0f, 0.5f, 0.18f};
    glow.intensity = 1.3f;  // a warm pool round the ring, not a bleached patch of grass
    glow.range = 14.0f;

    lumo::GameObject& controllerObject = scene.CreateObject("GameController");
    auto& controller = controllerObject.AddComponent<GameController>();

    lumo::GameObject& eye = scene.CreateObject("_Camera_forPath");
    eye.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
    Sky(eye.AddComponent<lumo::Camera>());
    // In the order they run: occlusion on the lit picture, shafts and glow, then smoothing.
    auto& occlusion = eye.AddComponent<lumo::ScreenSpaceAmbientOcclusion>();
    occlusion.radius = 0.6f;
    // A grass card seen edge on hides every sample round it: leave it some light.
    occlusion.intensity = 0.8f;
    auto& shafts = eye.AddComponent<lumo::SunShafts>();
    shafts.sunTransform = &sunObject.GetTransform();
    shafts.sunColor = {1.0f, 0.68f, 0.42f, 1.0f};
    shafts.intensity = 0.55f;
    auto& bloom = eye.AddComponent<lumo::Bloom>();
    bloom.threshold = 1.1f;
    bloom.intensity = 0.7f;
    eye.AddComponent<lumo::Antialiasing>();
    auto& flight = eye.AddComponent<lumo::CameraPath>();
    flight.duration = FLIGHT_SECONDS;
    flight.SetWaypoints(Flight(world));
    flight.SetTimeSource([] { return NTime::deltaTime(); });
    flight.endTarget = &controllerObject;

    controller.offScreenCamera = &content::AddScreenClearingCamera(scene);

    // Score factors for a device without a feature: one less the share of a 1920x1080 tile's
    // GPU time that the feature costs here, as scripts/measure-score-factors measures it.
    controller.notSupportsSSAO = 0.98f;
    controller.notSupportsSunShafts = 0.99f;
    controller.notSupportsBloom = 0.99f;
    controller.notSupportsAA = 0.96f;
    // The shadow maps and the four soft cascades' look-ups in the scene pass.
    controller.notSupportsShadows = 0.79f;
    // This scene's score does not look at fog, depth of field or tessellation.
    controller.notSupportsFog = 1.0f;
    controller.notSupportsDOF = 1.0f;
    controller.notSupportsTess = 1.0f;
}

}  // namespace scenes
