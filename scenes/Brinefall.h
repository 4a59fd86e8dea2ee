#pragma once

namespace lumo {
class SceneManager;
}

namespace scenes {

// "Brinefall": a forest flight at autumn dusk over a wooded headland above a salt-water cove,
// past a woodcutters' camp with its fire, leaves blowing off the trees, down to the shore.
void RegisterBrinefall(lumo::SceneManager& scenes);

}  // namespace scenes
