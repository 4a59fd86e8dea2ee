/*
 * Builds the harbour as a series of load steps that share one saltmere::Kit through a shared
 * pointer. The first step makes the kit and its surfaces, the next ones place objects with them,
 * and the last empties the kit, so the steps must run in the order they are added.
 */
#include "scenes/Saltmere.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "run/SceneSettings.h"
#include "scenes/SaltmereParts.h"
#include "scenes/SceneAssets.h"

namespace scenes {

void AddSaltmereSteps(lumo::SceneContent& content) {
    // Made by the first step, so that registering costs nothing; the last step hands the
    // textures to the scene.
    auto kit = std::make_shared<std::unique_ptr<saltmere::Kit>>();
    // Every closure captures the outer pointer, which is still empty at registration; the kit
    // appears in it only once this step has run.
    content.Step([kit](lumo::Scene&) {
        *kit = std::make_unique<saltmere::Kit>();
        saltmere::AddSurfaces(**kit);
    });
    content.Step([kit](lumo::Scene& scene) { saltmere::AddLandAndSea(scene, **kit); });
    content.Step([kit](lumo::Scene& scene) { saltmere::AddTown(scene, **kit); });
    content.Step([kit](lumo::Scene& scene) { saltmere::AddHarbour(scene, **kit); });
    content.Step([kit](lumo::Scene& scene) { saltmere::AddMarketHall(scene, **kit); });
    content.Step([kit](lumo::Scene& scene) { saltmere::AddBreakwater(scene, **kit); });
    content.Step(
        [kit](lumo::Scene& scene) { saltmere::AddLightAndCameras(scene, **kit); });
    content.Step([kit](lumo::Scene& scene) {
        saltmere::AddSky(scene, **kit);
        // Moved out before the reset below, which would otherwise drop the kit's references to
        // them.
        scene.CreateObject("Scene Assets").AddComponent<SceneAssets>().held =
            std::move((*kit)->held);
        kit->reset();
    });
}

void RegisterSaltmere(lumo::SceneManager& scenes) {
    scenes.Register(std::string(Kestrum::Benchmark::SceneSettings::SCENE_SALTMERE),
                    AddSaltmereSteps);
}

}  // namespace scenes
