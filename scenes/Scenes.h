#pragma once

namespace lumo {
class SceneManager;
}

namespace scenes {

// Registers the builder of every scene the player can load.
void RegisterAll(lumo::SceneManager& scenes);

}  // namespace scenes
