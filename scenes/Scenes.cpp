#include "scenes/Scenes.h"

#include "scenes/Welcome.h"

namespace scenes {

void RegisterAll(lumo::SceneManager& scenes) { RegisterWelcome(scenes); }

}  // namespace scenes
