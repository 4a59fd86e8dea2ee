#include "scenes/Welcome.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace scenes {
namespace {

// Until the run controller exists, the entry scene shows one lit frame and ends the run.
class QuitAfterFirstFrame : public lumo::Behaviour {
    LUMO_BEHAVIOUR(QuitAfterFirstFrame)
    void Start() { StartTask(QuitAtEndOfFrame()); }
    lumo::Task QuitAtEndOfFrame() {
        co_await lumo::EndOfFrame{};
        lumo::Application::Quit();
    }
};

void Build(lumo::Scene& scene) {
    lumo::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
    cameraObject.GetTransform().SetPosition({0.0f, 1.0f, 3.0f});
    cameraObject.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    cameraObject.AddComponent<lumo::Camera>();

    lumo::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({-50.0f, 30.0f, 0.0f});
    sun.AddComponent<lumo::Light>();

    lumo::GameObject& cube = scene.CreateObject("Cube");
    cube.GetTransform().SetEulerAngles({0.0f, 35.0f, 0.0f});
    auto& renderer = cube.AddComponent<lumo::MeshRenderer>();
    renderer.mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "Cube");
    renderer.material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Lit"));
    renderer.material->SetVector("_Color", {0.9f, 0.55f, 0.2f, 1.0f});

    scene.CreateObject("Controller").AddComponent<QuitAfterFirstFrame>();
}

}  // namespace

void RegisterWelcome(lumo::SceneManager& scenes) {
    scenes.Register("Welcome", [](lumo::SceneContent& content) { content.Step(Build); });
}

}  // namespace scenes
