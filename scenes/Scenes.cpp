/*
 * Hands one scene manager to each group's register function in turn; how a scene is built stays
 * with that group.
 */
#include "scenes/Scenes.h"

#include "scenes/Brinefall.h"
#include "scenes/Loading.h"
#include "scenes/PhysX.h"
#include "scenes/Saltmere.h"
#include "scenes/Welcome.h"

namespace scenes {

void RegisterAll(lumo::SceneManager& scenes) {
    RegisterWelcome(scenes);
    RegisterLoadingScenes(scenes);
    RegisterBrinefall(scenes);
    RegisterSaltmere(scenes);
    RegisterPhysX(scenes);
}

}  // namespace scenes
