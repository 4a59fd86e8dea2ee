// The light of Saltmere's late afternoon, the main camera with its effects flying the harbour,
// the camera of the off-screen phase and the scene's test controller.
#include <cstdint>
#include <vector>

#include "behaviours/MobileDOF.h"
#include "behaviours/RealtimeReflectionProbe.h"
#include "engine/anim/CameraPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/effects/Antialiasing.h"
#include "engine/render/effects/GlobalFog.h"
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "scene_benchmark/GameController.h"
#include "scene_benchmark/NTime.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/ScreenCamera.h"

namespace scenes::saltmere {
namespace {

using ::NTime;
using glm::vec3;

constexpr float FAR_CLIP = 900.0f;
// Longer than the scene's 25 s on-screen limit, which ends the on-screen phase first; the
// off-screen tiles fly on from where it was.
constexpr float PATH_DURATION = 32.0f;

// Everything but the tessellated deck.
constexpr std::uint32_t PROBE_LAYERS = ~(1u << QUAY_DECK_LAYER);
// Nor the water, whose waves move on the virtual clock: what the live probe shows then does not
// depend on when its renders fall.
constexpr std::uint32_t LIVE_PROBE_LAYERS = PROBE_LAYERS & ~(1u << WATER_LAYER);


lumo::CameraWaypoint LookingAt(vec3 position, vec3 target) {
    return {.position = position, .looksAtTarget = true, .lookTarget = target};
}

lumo::CameraPath& AddPath(lumo::GameObject& camera, std::vector<lumo::CameraWaypoint> points,
                          float duration, lumo::PathEnd end) {
    auto& path = camera.AddComponent<lumo::CameraPath>();
    path.SetWaypoints(std::move(points));
    path.duration = duration;
    path.end = end;
    // One virtual frame per off-screen tile.
    path.SetTimeSource([] { return NTime::deltaTime(); });
    return path;
}

}  // namespace

void AddLightAndCameras(lumo::Scene& scene, Kit& kit) {
    const float q = kit.quayEdge;
    lumo::RenderSettings::ambientLight = {0.34f, 0.34f, 0.4f};
    lumo::RenderSettings::fog = false;  // the fog effect does it from depth
    lumo::RenderSettings::fogColor = HORIZON;

    // Its pitch comes from the time of day, low over the sea to the south-west at the scene's
    // time, lighting the house fronts and throwing long shadows up the slope.
    lumo::GameObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetEulerAngles({0, SUN_HEADING, 0});
    auto& sun = sunObject.AddComponent<lumo::Light>();
    sun.color = {1.0f, 0.86f, 0.68f};
    sun.intensity = 1.6f;
    sun.shadows = lumo::LightShadows::Hard;
    sun.shadowStrength = 0.85f;

    lumo::GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
    auto& camera = eye.AddComponent<lumo::Camera>();
    // The sky dome covers the whole view.
    camera.clearFlags = lumo::CameraClearFlags::SolidColor;
    camera.backgroundColor = HORIZON;
    camera.farClipPlane = FAR_CLIP;
    camera.fieldOfView = 55.0f;
    // In effect order: occlusion on the lit picture, then fog and focus, then the edges.
    auto& occlusion = eye.AddComponent<lumo::ScreenSpaceAmbientOcclusion>();
    occlusion.radius = 0.8f;
    occlusion.intensity = 0.8f;
    auto& fog = eye.AddComponent<lumo::GlobalFog>();
    // Sea mist lying low over the water and the quay; the sky above stays clear.
    fog.distanceFog = false;
    fog.height = 6.0f;
    // The time of day sets the share: all of it in the evening, next to none at noon.
    fog.maxHeightDensity = 0.008f;
    fog.heightDensityNormalized = 1.0f;
    fog.depthOfField = true;
    fog.focusRange = 0.12f;
    fog.maxBlur = 3.0f;
    eye.AddComponent<lumo::Antialiasing>();
    auto& focus = eye.AddComponent<MobileDOF>();
    focus.mainCamera = &camera;
    focus.fogController = &fog;
    focus.focusPoint = 45.0f;

    // Its cubes are baked for the time of day's steps as the scene loads, and the time of day
    // picks one. The water and the standard surfaces of the harbour mirror the town and the sky.
    lumo::GameObject& probeObject = scene.CreateObject("Harbour Probe");
    probeObject.GetTransform().SetPosition({0, WATER_LEVEL + 4, q - 24});
    auto& probe = probeObject.AddComponent<lumo::ReflectionProbe>();
    probe.mode = lumo::ReflectionProbeMode::Custom;
    probe.resolution = 256;
    probe.farClipPlane = FAR_CLIP;
    probe.clearFlags = lumo::CameraClearFlags::SolidColor;
    probe.backgroundColor = HORIZON;
    probe.cullingMask = PROBE_LAYERS;
    probe.size = {420, 160, 360};

    // Live over the middle pier: its planks and the boats moored along it show the sky as it is
    // now, rendered again every five seconds, a face a frame. The water keeps to the harbour's
    // probe, so that it mirrors the same all over.
    lumo::GameObject& pierProbeObject = scene.CreateObject("Pier Probe");
    pierProbeObject.GetTransform().SetPosition({-12, WATER_LEVEL + 3, q - 22});
    auto& pierProbe = pierProbeObject.AddComponent<lumo::ReflectionProbe>();
    pierProbe.resolution = 128;
    pierProbe.timeSlicing = lumo::ReflectionProbeTimeSlicing::IndividualFaces;
    pierProbe.farClipPlane = FAR_CLIP;
    pierProbe.clearFlags = lumo::CameraClearFlags::SolidColor;
    pierProbe.backgroundColor = HORIZON;
    pierProbe.cullingMask = LIVE_PROBE_LAYERS;
    pierProbe.size = {16, 12, 50};
    pierProbe.importance = 2;
    pierProbeObject.AddComponent<RealtimeReflectionProbe>();

    lumo::GameObject& controllerObject = scene.CreateObject("GameController");
    auto& flight = AddPath(
        eye,
        {LookingAt({-70, 16, q - 120}, {-10, 8, q + 25}),
         LookingAt({-36, 9, q - 70}, {-12, 4, q + 10}), LookingAt({-4, 5, q - 28}, {20, 5, q + 22}),
         LookingAt({46, 4.5f, q - 10}, {90, 4, q + 12}),
         LookingAt({78, 10, q - 62}, {20, 8, q - 30}),
         LookingAt({10, 18, q - 112}, {10, 6, q + 30})},
        PATH_DURATION, lumo::PathEnd::Loop);
    flight.endTarget = lumo::Ref<lumo::GameObject>(&controllerObject);

    auto& controller = controllerObject.AddComponent<Kestrum::Benchmark::GameController>();
    controller.offScreenCamera = &content::AddScreenClearingCamera(scene);
    // Without a feature a device draws less, so its tiles come faster; each factor takes back
    // the share of this scene's 1920x1080 tile that the feature costs here, as
    // scripts/measure-score-factors measures it.
    controller.notSupportsFog = 0.97f;
    controller.notSupportsDOF = 0.97f;   // the blurred layer at half size
    controller.notSupportsTess = 0.73f;  // the quay's cobbles, at level 8
    controller.notSupportsAA = 0.94f;
    controller.notSupportsSSAO = 0.96f;
    // The shadow maps and the two cascades' look-ups in the scene pass.
    controller.notSupportsShadows = 0.90f;
    // Not examined here: the scene has no bloom and no sun shafts.
    controller.notSupportsBloom = 1.0f;
    controller.notSupportsSunShafts = 1.0f;
}

}  // namespace scenes::saltmere
