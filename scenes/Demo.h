#pragma once
#include <string_view>

namespace lumo {
class SceneManager;
}

namespace scenes {

// The interactive demo: Saltmere's harbour at a time of day the viewer picks, with cameras to
// take over, hand-held recording and playback and the demo's controls. Not measured, and not in
// the run's chain.
inline constexpr std::string_view SCENE_DEMO = "Demo";

void RegisterDemo(lumo::SceneManager& scenes);

}  // namespace scenes
