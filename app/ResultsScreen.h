#pragma once
#include <vector>

#include "app/RunDevice.h"
#include "app/RunRecorder.h"

namespace lumo {
class SceneManager;
}

namespace lumo::player {

inline constexpr const char* RESULTS_SCREEN = "Results";

// Registers the scene a windowed run ends on, as a phone's host shows the results: the final
// table (one label per cell, so the columns line up) and the device, until the user leaves.
void RegisterResultsScreen(SceneManager& scenes, std::vector<TestRecord> tests, RunDevice device);

}  // namespace lumo::player
