#pragma once

namespace lumo {
class Camera;
class Scene;
}  // namespace lumo

namespace scenes::content {

// The camera the engine renders by itself during the off-screen tiles, disabled until then. The
// mosaic covers the whole screen, so it only clears: anything it drew would be unseen work
// inside the tiles' measured time.
lumo::Camera& AddScreenClearingCamera(lumo::Scene& scene);

}  // namespace scenes::content
