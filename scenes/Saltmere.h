#pragma once

namespace lumo {
class SceneManager;
}

namespace scenes {

// "Saltmere": the harbour test scene, built over several load steps.
void RegisterSaltmere(lumo::SceneManager& scenes);

}  // namespace scenes
