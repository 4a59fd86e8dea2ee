/*
 * Adds a camera object to the scene that clears to opaque black, and returns it disabled for the
 * caller to enable.
 */
#include "scenes/content/ScreenCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace scenes::content {

lumo::Camera& AddScreenClearingCamera(lumo::Scene& scene) {
    auto& camera = scene.CreateObject("Screen Camera").AddComponent<lumo::Camera>();
    camera.clearFlags = lumo::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // An empty mask matches no layer.
    camera.cullingMask = 0;
    camera.SetEnabled(false);
    return camera;
}

}  // namespace scenes::content
