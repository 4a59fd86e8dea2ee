/*
 * Pairs each loading scene with the scene it leads to under one quality level, and passes a single
 * scene manager through every scene group's register function.
 */
#include "scenes/Scenes.h"

#include "scenes/Brinefall.h"
#include "scenes/Demo.h"
#include "scenes/Loading.h"
#include "scenes/PhysX.h"
#include "scenes/Saltmere.h"
#include "scenes/Welcome.h"

namespace scenes {

std::optional<std::string_view> ChainQualityLevel(std::string_view scene) {
    if (scene == SceneSettings::SCENE_LOADINGBRINEFALL || scene == SceneSettings::SCENE_BRINEFALL)
        return SceneSettings::QUALITY_BRINEFALL;
    // The demo is the harbour too.
    if (scene == SceneSettings::SCENE_LOADINGSALTMERE || scene == SceneSettings::SCENE_SALTMERE ||
        scene == SCENE_DEMO)
        return SceneSettings::QUALITY_SALTMERE;
    // Names not matched above, unknown ones included, get an empty result, so a caller can't tell
    // a mistyped name from a scene without a level.
    return std::nullopt;
}

void RegisterAll(lumo::SceneManager& scenes) {
    RegisterWelcome(scenes);
    RegisterLoadingScenes(scenes);
    RegisterBrinefall(scenes);
    RegisterSaltmere(scenes);
    RegisterPhysX(scenes);
    RegisterDemo(scenes);
}

}  // namespace scenes
