#pragma once
#include <memory>

#include <glm/vec3.hpp>

namespace lumo {
class AnimatorController;
class GameObject;
class Scene;
namespace gfx {
class Material;
class Mesh;
}  // namespace gfx
}  // namespace lumo

namespace scenes::content {

// What every standing gull shares: its skinned mesh (about 0.5 m long, feet at the origin,
// facing +z) and its animator controller. The first layer idles in "idle" for three rounds of
// its clip, then cross-fades into the variant whose flag is set ("idle2" preens under the left
// wing, "idle3" looks round, "idle4" stretches the wings) and back to "idle" when that is over.
struct GullAssets {
    GullAssets();
    std::shared_ptr<lumo::gfx::Mesh> mesh;
    std::shared_ptr<const lumo::AnimatorController> controller;
};

// A gull standing at `at`, turned by `yaw` degrees: an Animator and a skinned mesh over bones
// "Spine", "Spine/Neck", "Spine/Neck/Head", "Spine/LeftWing", "Spine/RightWing" and
// "Spine/Tail" (its own object is the legs' bone).
lumo::GameObject& AddStandingGull(lumo::Scene& scene, const GullAssets& assets,
                                  std::shared_ptr<lumo::gfx::Material> material, glm::vec3 at,
                                  float yaw);

}  // namespace scenes::content
