/*
 * Registers the demo as a series of build steps. The harbour comes first, since the later steps
 * look up its objects; the seastar precedes the cameras, and both precede the controls, which are
 * handed them.
 */
#include "scenes/Demo.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "scenes/DemoParts.h"
#include "scenes/Saltmere.h"

namespace scenes {

void RegisterDemo(lumo::SceneManager& scenes) {
    scenes.Register(std::string(SCENE_DEMO), [](lumo::SceneContent& content) {
        AddSaltmereSteps(content);
        content.Step(demo::StripMeasurement);
        content.Step([](lumo::Scene& scene) {
            const demo::Seastar seastar = demo::AddSeastar(scene);
            demo::AddControls(scene, seastar, demo::AddCameras(scene, seastar));
        });
    });
}

}  // namespace scenes
