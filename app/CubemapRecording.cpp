/*
 * Sets up a temporary camera with a reflection probe's position and render settings, has a
 * CubemapRecorder save the view from there to a file, and then destroys the temporary object,
 * while the probe itself is only read.
 */
#include "app/CubemapRecording.h"

#include "behaviours/CubemapRecorder.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/ReflectionProbe.h"

namespace lumo::player {

void SaveProbeCubemap(Scene& scene, const std::string& path) {
    const GameObject* probeObject = scene.Find(CUBEMAP_PROBE);
    const ReflectionProbe* probe =
        probeObject ? probeObject->GetComponent<ReflectionProbe>() : nullptr;
    // Covers both a missing object and one without the component, and comes before CreateObject so
    // that the scene is still unchanged when it throws.
    if (!probe)
        throw Error("scene '" + std::string(CUBEMAP_SCENE) + "' has no reflection probe '" +
                    std::string(CUBEMAP_PROBE) + "' to record from");
    GameObject& eye = scene.CreateObject("Cubemap Recorder");
    // Inactive: the frame never renders its camera, only the recorder does.
    eye.SetActive(false);
    eye.GetTransform().SetPosition(probe->GetTransform().Position());
    auto& camera = eye.AddComponent<Camera>();
    camera.nearClipPlane = probe->nearClipPlane;
    camera.farClipPlane = probe->farClipPlane;
    camera.clearFlags = probe->clearFlags;
    camera.backgroundColor = probe->backgroundColor;
    camera.sky = probe->sky;
    camera.cullingMask = probe->cullingMask;
    // Cube faces are square, so the probe's one resolution serves as both width and height.
    gfx::Texture cube({.width = probe->resolution,
                       .height = probe->resolution,
                       .dimension = gfx::TextureDimension::Cube,
                       .name = "recorded " + std::string(CUBEMAP_PROBE)});
    auto& recorder = eye.AddComponent<CubemapRecorder>();
    recorder.renderCamera = &camera;
    recorder.tempMapStorage = &cube;
    recorder.SaveCubemapToFile(path);
    // cube is a local, so the recorder gives up its address before the function's end destroys the
    // texture.
    recorder.tempMapStorage = nullptr;
    Object::Destroy(&eye);
}

}  // namespace lumo::player
