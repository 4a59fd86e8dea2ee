#pragma once

namespace lumo {
class SceneContent;
class SceneManager;
}

namespace scenes {

// "Saltmere": the harbour test scene, built over several load steps.
void RegisterSaltmere(lumo::SceneManager& scenes);
// Its load steps, which the demo scene builds on.
void AddSaltmereSteps(lumo::SceneContent& content);

}  // namespace scenes
