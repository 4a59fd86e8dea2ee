#pragma once
#include <string>

namespace lumo {
class SceneManager;
}

namespace scenes {

// A scene that is not built yet: it shows one frame, says so, and ends the run there.
void RegisterPlaceholder(lumo::SceneManager& scenes, std::string sceneName);

}  // namespace scenes
