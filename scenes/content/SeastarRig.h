#pragma once
#include <memory>

#include <glm/vec3.hpp>

namespace lumo {
class GameObject;
class Rigidbody;
class Scene;
class SkinnedMeshRenderer;
namespace gfx {
class Material;
}
}  // namespace lumo

namespace scenes::content {

// A seastar about 0.85 m across whose five arms are a jointed rig of rigid bodies: a flat hub
// ("Arms") with two capsule bones an arm, each a child of the one before, joined by a cone-twist
// joint at the hub and a hinge at the elbow. The arms start curled up, so that they sag as the
// rig falls and settles. A skinned mesh ("Body", keeping its data for a bake) follows the
// bones. Both are children of `root`, which stands at `at` turned by `yaw` degrees.
struct SeastarRig {
    lumo::GameObject* root = nullptr;
    lumo::Rigidbody* arms = nullptr;
    lumo::SkinnedMeshRenderer* skin = nullptr;
};

SeastarRig BuildSeastarRig(lumo::Scene& scene, std::shared_ptr<lumo::gfx::Material> material,
                           glm::vec3 at, float yaw);

}  // namespace scenes::content
