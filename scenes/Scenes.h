#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "run/SceneSettings.h"
#include "scenes/Demo.h"

namespace lumo {
class SceneManager;
}

namespace scenes {

using Kestrum::Benchmark::SceneSettings;

// Every scene the player can load, in the order of the run's chain, then the demo, which is not
// in it.
inline constexpr std::array<std::string_view, 7> SCENE_NAMES{
    SceneSettings::SCENE_WELCOME,   SceneSettings::SCENE_LOADINGBRINEFALL,
    SceneSettings::SCENE_BRINEFALL, SceneSettings::SCENE_LOADINGSALTMERE,
    SceneSettings::SCENE_SALTMERE,  SceneSettings::SCENE_PHYSX,
    SCENE_DEMO};

// The quality level a scene runs at in the chain: the one its loading scene selects; none for
// the scenes that keep whatever level is current.
std::optional<std::string_view> ChainQualityLevel(std::string_view scene);

// Registers the builder of every scene the player can load.
void RegisterAll(lumo::SceneManager& scenes);

}  // namespace scenes
