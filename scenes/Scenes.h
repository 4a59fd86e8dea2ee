#pragma once

namespace lumo {
class SceneManager;
}

namespace scenes {

inline constexpr const char* ENTRY_SCENE = "Welcome";

// Registers the builder of every scene the player can load.
void RegisterAll(lumo::SceneManager& scenes);

}  // namespace scenes
