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

// The survey robot and the boat's pilot: figures of rigid parts on pivots that an Animator on
// the figure's own object turns. Both stand on the origin facing +z.
struct FigureAssets {
    FigureAssets();
    std::shared_ptr<lumo::gfx::Mesh> box, ball, stick;
    // "idle" scans the head round; "startled" (on the latch "StartledBOT") rears the mast back
    // and shakes the head, for good.
    std::shared_ptr<const lumo::AnimatorController> robot;
    // "calm" sways; the one-frame flag "Startled" sets off "startled" (leaning back, hands up),
    // which goes back to "calm" when its clip is over.
    std::shared_ptr<const lumo::AnimatorController> pilot;
};

lumo::GameObject& AddSurveyRobot(lumo::Scene& scene, const FigureAssets& assets,
                                 std::shared_ptr<lumo::gfx::Material> material, glm::vec3 at,
                                 float yaw);
lumo::GameObject& AddBoatPilot(lumo::Scene& scene, const FigureAssets& assets,
                               std::shared_ptr<lumo::gfx::Material> material, glm::vec3 at,
                               float yaw);

}  // namespace scenes::content
