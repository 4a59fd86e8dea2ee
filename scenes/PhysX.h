#pragma once

namespace lumo {
class SceneManager;
}

namespace scenes {

// The image-test scene "PhysX": the test's name and progress over the effect's latest result,
// full screen.
void RegisterPhysX(lumo::SceneManager& scenes);

}  // namespace scenes
