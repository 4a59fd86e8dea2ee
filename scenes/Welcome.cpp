/*
 * Builds the start screen: a camera, a controller object, and a canvas with a title, three buttons
 * and a text area. A click travels from the button's listener to the controller as a message named
 * by a string, so the buttons know nothing of the controller's type. RegisterWelcome hands the
 * builder to the scene manager as a single step.
 */
#include "scenes/Welcome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "run/OnLoadWelcome.h"
#include "run/SceneSettings.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using lumo::ui::TextAnchor;

constexpr glm::vec4 BACKGROUND{0.08f, 0.09f, 0.12f, 1.0f};
constexpr glm::vec4 BUTTON_COLOR{0.18f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 LABEL_COLOR{0.95f, 0.96f, 1.0f, 1.0f};

// A button whose click sends the named operation to the controller, as a scene binds it.
void AddButton(lumo::Scene& scene, const char* name, lumo::GameObject& canvas,
               const Placement& placement, const char* label, lumo::GameObject& controller,
               const char* operation) {
    lumo::GameObject& button = AddElement(scene, name, canvas, placement);
    button.AddComponent<lumo::ui::Image>().color = BUTTON_COLOR;
    // The listener holds a Ref and tests it, so a click does nothing once the controller is gone.
    // The operation is kept as a bare pointer, so its text must outlive the button; the literals
    // passed by Build do.
    button.AddComponent<lumo::ui::Button>().onClick.AddListener(
        [target = lumo::Ref<lumo::GameObject>(&controller), operation] {
            if (target) target->SendMessage(operation);
        });
    // As large as the button and centred on it by the default anchor and pivot, so the caption
    // sits in the middle.
    AddLabel(scene, "Text", button, {.size = placement.size}, label, 28, TextAnchor::MiddleCenter)
        .color = LABEL_COLOR;
}

void Build(lumo::Scene& scene) {
    AddCamera(scene, BACKGROUND);
    // Made before the buttons, whose listeners need it as their target.
    lumo::GameObject& controller = scene.CreateObject("Controller");
    controller.AddComponent<OnLoadWelcome>();

    lumo::GameObject& canvas = AddCanvas(scene);
    AddLabel(
        scene, "Title", canvas,
        {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0, -60}, .size = {800, 80}},
        "lumo3d", 56, TextAnchor::UpperCenter)
        .color = LABEL_COLOR;
    // Heights count upwards from the middle: this button covers 4 to 76 and the next -96 to -24,
    // which leaves a gap of 28.
    AddButton(scene, "ButtonStart", canvas, {.position = {0, 40}, .size = {360, 72}}, "Start",
              controller, "OnClickStart");
    AddButton(scene, "ButtonExit", canvas, {.position = {0, -60}, .size = {360, 72}}, "Exit",
              controller, "OnClickExit");
    // What the process has measured so far, into "Debug Text".
    AddButton(
        scene, "ButtonResult", canvas,
        {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {-24, -24}, .size = {220, 56}},
        "Results", controller, "ShowResult");
    AddLabel(
        scene, "Debug Text", canvas,
        {.anchor = {0.0f, 0.0f}, .pivot = {0.0f, 0.0f}, .position = {24, 24}, .size = {900, 240}},
        "", 16, TextAnchor::LowerLeft)
        .color = LABEL_COLOR;
}

}  // namespace

// Build does not run here; the manager only receives a callback that adds it as a step.
void RegisterWelcome(lumo::SceneManager& scenes) {
    scenes.Register(std::string(Kestrum::Benchmark::SceneSettings::SCENE_WELCOME),
                    [](lumo::SceneContent& content) { content.Step(Build); });
}

}  // namespace scenes
