#include "scenes/Scenes.h"

#include <string>

#include "run/SceneSettings.h"
#include "scenes/Brinefall.h"
#include "scenes/Loading.h"
#include "scenes/PhysX.h"
#include "scenes/Placeholder.h"
#include "scenes/Welcome.h"

namespace scenes {

void RegisterAll(lumo::SceneManager& scenes) {
    using Kestrum::Benchmark::SceneSettings;
    RegisterWelcome(scenes);
    RegisterLoadingScenes(scenes);
    RegisterPhysX(scenes);
    RegisterBrinefall(scenes);
    for (std::string_view testScene : {SceneSettings::SCENE_SALTMERE})
        RegisterPlaceholder(scenes, std::string(testScene));
}

}  // namespace scenes
