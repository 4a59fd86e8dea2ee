#pragma once

class AdjustTesValue;
class CameraModeSwitch;

namespace lumo {
class Scene;
class Transform;
}  // namespace lumo

namespace scenes::demo {

// The seastar on the quay, where the recorded flight closes in, under a tessellated,
// displacement-mapped material of its own.
struct Seastar {
    AdjustTesValue* tessellation = nullptr;
    lumo::Transform* lockedView = nullptr;  // the tessellation view's pose, looking at it
};

// The load steps the demo adds to Saltmere's, in order.
// Takes the measured scene's controller and flight off the main camera, and gives the quay and
// the houses colliders for the flying camera.
void StripMeasurement(lumo::Scene& scene);
Seastar AddSeastar(lumo::Scene& scene);
CameraModeSwitch& AddCameras(lumo::Scene& scene, const Seastar& seastar);
void AddControls(lumo::Scene& scene, const Seastar& seastar, CameraModeSwitch& modes);

}  // namespace scenes::demo
