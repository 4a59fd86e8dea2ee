#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace scenes {

// Keeps what a scene's builder made and nothing else owns (pictures others look up by name)
// for as long as the scene lives.
class SceneAssets : public lumo::Behaviour {
    LUMO_ENGINE_COMPONENT(SceneAssets)
public:
    std::vector<std::shared_ptr<const void>> held;
};

}  // namespace scenes
