#pragma once
#include <string_view>
#include <vector>

#include "support/TestEngine.h"

namespace lumo::test {

// A 3D scene of the chain (all registered) loaded through its steps at `quality`, the level its
// loading scene selects, one frame a step, then one frame more in which its behaviours start.
// Gives the load's progress after each frame of it and the milliseconds it took.
struct SceneLoad {
    std::vector<float> progress;
    double milliseconds = 0.0;
};
SceneLoad LoadChainScene(TestEngine& world, std::string_view scene, std::string_view quality);

}  // namespace lumo::test
