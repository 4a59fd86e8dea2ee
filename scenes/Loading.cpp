/*
 * Registers the two loading screens, which differ only in scene name and title. Each is built in a
 * single load step: a camera, an object carrying OnLoadScene, and a canvas with the title and an
 * empty progress bar.
 */
#include "scenes/Loading.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "run/OnLoadScene.h"
#include "run/SceneSettings.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using Kestrum::Benchmark::SceneSettings;

constexpr glm::vec4 BACKGROUND{0.05f, 0.06f, 0.08f, 1.0f};
constexpr glm::vec4 TRACK_COLOR{0.16f, 0.17f, 0.2f, 1.0f};
constexpr glm::vec4 BAR_COLOR{0.3f, 0.75f, 0.45f, 1.0f};
constexpr glm::vec2 BAR_SIZE{900, 28};

// OnLoadScene is given no reference to the bar here, so the object names are part of the contract
// and should not be changed lightly.
void Build(lumo::Scene& scene, const std::string& title) {
    AddCamera(scene, BACKGROUND);
    scene.CreateObject("Controller").AddComponent<OnLoadScene>();

    lumo::GameObject& canvas = AddCanvas(scene);
    AddLabel(scene, "Title", canvas, {.position = {0, 70}, .size = {900, 60}}, title, 40,
             lumo::ui::TextAnchor::MiddleCenter)
        .color = {0.95f, 0.96f, 1.0f, 1.0f};
    // Track and bar have the same size and default placement, so the filled part lies exactly over
    // the track.
    AddElement(scene, "Progress Track", canvas, {.size = BAR_SIZE})
        .AddComponent<lumo::ui::Image>()
        .color = TRACK_COLOR;
    auto& bar = AddElement(scene, "Progress Bar", canvas, {.size = BAR_SIZE})
                    .AddComponent<lumo::ui::Image>();
    bar.color = BAR_COLOR;
    bar.imageType = lumo::ui::ImageType::Filled;
    // Starts empty; with the Filled type this fraction decides how much of the bar is drawn.
    bar.fillAmount = 0.0f;
}

// The title is captured by value in both lambdas, because they run after this function has
// returned and its parameter is gone.
void Register(lumo::SceneManager& scenes, std::string_view sceneName, std::string title) {
    scenes.Register(std::string(sceneName), [title](lumo::SceneContent& content) {
        content.Step([title](lumo::Scene& scene) { Build(scene, title); });
    });
}

}  // namespace

void RegisterLoadingScenes(lumo::SceneManager& scenes) {
    Register(scenes, SceneSettings::SCENE_LOADINGBRINEFALL, "Loading Brinefall");
    Register(scenes, SceneSettings::SCENE_LOADINGSALTMERE, "Loading Saltmere");
}

}  // namespace scenes
