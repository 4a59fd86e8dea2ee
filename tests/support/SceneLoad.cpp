/*
 * Sets the quality and registers the scenes before the load starts, then steps the engine frame by
 * frame, timing it by the real clock, not the engine's.
 */
#include "support/SceneLoad.h"

#include <chrono>
#include <string>

#include "engine/core/SceneManager.h"
#include "run/SceneSettings.h"
#include "scenes/QualityLevels.h"
#include "scenes/Scenes.h"

namespace lumo::test {

SceneLoad LoadChainScene(TestEngine& world, std::string_view scene, std::string_view quality) {
    scenes::InstallQualityLevels();
    Kestrum::Benchmark::SceneSettings::ChangeQuality(quality);
    scenes::RegisterAll(world.engine->Scenes());
    SceneLoad load;
    const auto start = std::chrono::steady_clock::now();
    AsyncOperation loading = world.engine->Scenes().LoadSceneAsync(std::string(scene));
    // A load that never finishes stops after 20 frames, with 20 progress values and no error.
    for (int frame = 0; frame < 20 && !loading.IsDone(); ++frame) {
        world.RunFrames(1);
        load.progress.push_back(loading.Progress());
    }
    load.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    // Neither timed nor added to the progress.
    world.RunFrames(1);
    return load;
}

}  // namespace lumo::test
