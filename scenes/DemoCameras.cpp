// The demo's cameras: the recorded hand-held flight on the main camera, drag-to-look, the locked
// view of the seastar, the flying camera, the gyroscope, a second camera on touch, and the
// recorders of the camera and of clicks.
#include <vector>

#include "behaviours/TimeOfDay.h"
#include "cameras/CameraControl.h"
#include "cameras/CameraModeSwitch.h"
#include "cameras/CameraSwitch.h"
#include "cameras/FlyingCam.h"
#include "cameras/GyroControl.h"
#include "cameras/HandyCamPlayer.h"
#include "cameras/HandyCamRecorder.h"
#include "cameras/ListOfData.h"
#include "cameras/LockedCamera.h"
#include "cameras/RuntimeDataGenerator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "scenes/DemoParts.h"
#include "scenes/SaltmereParts.h"

namespace scenes::demo {
namespace {

using glm::vec3;

constexpr float FAR_CLIP = 900.0f;

lumo::Camera& AddPlainCamera(lumo::GameObject& object) {
    auto& camera = object.AddComponent<lumo::Camera>();
    camera.clearFlags = lumo::CameraClearFlags::SolidColor;
    camera.backgroundColor = saltmere::HORIZON;
    camera.farClipPlane = FAR_CLIP;
    camera.fieldOfView = 55.0f;
    camera.SetEnabled(false);
    return camera;
}

TimeOfDay* FindTimeOfDay(lumo::Scene& scene) {
    std::vector<TimeOfDay*> days;
    scene.FindObjectsOfType(days, true);
    return days.empty() ? nullptr : days.front();
}

}  // namespace

CameraModeSwitch& AddCameras(lumo::Scene& scene, const Seastar& seastar) {
    lumo::GameObject* eye = scene.FindWithTag(lumo::Camera::MAIN_CAMERA_TAG);
    LUMO_CHECK(eye, "the demo finds no main camera in the harbour");
    auto* camera = eye->GetComponent<lumo::Camera>();
    if (!eye->GetComponent<lumo::AudioListener>()) eye->AddComponent<lumo::AudioListener>();
    // The rig the flying camera switches off while it flies; the gyroscope turns it, so that
    // the flight and the drags keep their own turn inside it.
    lumo::GameObject& rig = scene.CreateObject("Camera Rig");
    eye->GetTransform().SetParent(&rig.GetTransform(), true);
    rig.AddComponent<GyroControl>();

    auto& player = eye->AddComponent<HandyCamPlayer>();
    player.initialLod = ListOfData::Load(HandyCamRecorder::ASSET_NAME);
    player.starfishVisualMaster = seastar.tessellation;
    player.timeOfDay = FindTimeOfDay(scene);

    auto& free = scene.CreateObject("Free Camera").AddComponent<CameraControl>();
    free.mainCamera = camera;
    free.SetEnabled(false);
    auto& locked = scene.CreateObject("Tessellation Camera").AddComponent<LockedCamera>();
    locked.mainCamera = camera;
    locked.lockedView = seastar.lockedView;
    locked.SetEnabled(false);
    auto& modes = scene.CreateObject("Camera Modes").AddComponent<CameraModeSwitch>();
    modes.lockedCamera = &player;
    modes.freeCamera = &free;
    modes.tessCamera = &locked;

    // Takes the main camera's pose when the scene starts; C flies it.
    lumo::GameObject& flying = scene.CreateObject("Flying Camera");
    AddPlainCamera(flying);
    flying.AddComponent<lumo::AudioListener>().SetEnabled(false);  // the main camera hears
    flying.AddComponent<lumo::CharacterController>().SetSize(0.4f, 1.2f);
    flying.AddComponent<FlyingCam>();

    // Over the harbour from the end of the breakwater, while the screen is touched. Off in the
    // demo as it is: a touch also drags the free camera and works the controls.
    lumo::GameObject& overview = scene.CreateObject("Overview Camera");
    overview.GetTransform().SetPosition({60, 24, -60});
    overview.GetTransform().LookAt({0, 4, 60});
    auto& cameraSwitch = scene.CreateObject("Camera Switch").AddComponent<CameraSwitch>();
    cameraSwitch.pathCamera = camera;
    cameraSwitch.otherCamera = &AddPlainCamera(overview);
    cameraSwitch.SetEnabled(false);

    scene.CreateObject("Recorder").AddComponent<HandyCamRecorder>();
    scene.CreateObject("Click Recorder").AddComponent<RuntimeDataGenerator>();
    return modes;
}

}  // namespace scenes::demo
