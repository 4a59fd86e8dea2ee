/*
 * Stands in for a scene by registering a single load step that creates a camera and one behaviour.
 * When that behaviour starts, it waits for the end of the frame, logs the scene's name and quits
 * the application.
 */
#include "scenes/Placeholder.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"

namespace scenes {
namespace {

class PlaceholderScene : public lumo::Behaviour {
    LUMO_BEHAVIOUR(PlaceholderScene)
    static void Describe(lumo::BehaviourType& type) {
        type.SetErrorPolicy(lumo::ErrorPolicy::EndRun);
    }
    // The waiting is done in a task, so Start itself returns at once.
    void Start() { StartTask(EndRun()); }
    lumo::Task EndRun() {
        // Without this wait the application would be asked to quit before the first frame was
        // finished.
        co_await lumo::EndOfFrame{};
        lumo::Log::Info("scene '" + GetGameObject().GetScene()->Name() +
                        "' is not built yet: the run ends here");
        lumo::Application::Quit();
    }
};

}  // namespace

void RegisterPlaceholder(lumo::SceneManager& scenes, std::string sceneName) {
    // The name is not captured: the behaviour reads it from its scene when it logs.
    scenes.Register(sceneName, [](lumo::SceneContent& content) {
        content.Step([](lumo::Scene& scene) {
            lumo::GameObject& camera = scene.CreateObject("Main Camera");
            camera.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
            camera.AddComponent<lumo::Camera>().backgroundColor = {0.1f, 0.1f, 0.12f, 1.0f};
            scene.CreateObject("Placeholder").AddComponent<PlaceholderScene>();
        });
    });
}

}  // namespace scenes
