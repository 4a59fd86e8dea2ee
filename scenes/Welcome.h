/*
 * Declares the call that registers the start screen with a scene manager.
 */
#pragma once

namespace lumo {
class SceneManager;
}

namespace scenes {

void RegisterWelcome(lumo::SceneManager& scenes);

}  // namespace scenes
