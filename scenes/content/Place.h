#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace lumo {
class MeshRenderer;
class Scene;
namespace gfx {
class Material;
class Mesh;
}  // namespace gfx
}  // namespace lumo

namespace scenes::content {

// One renderer on a new object, placed by world position, Euler degrees and scale.
lumo::MeshRenderer& Place(lumo::Scene& scene, std::string name,
                          std::shared_ptr<lumo::gfx::Mesh> mesh,
                          std::shared_ptr<lumo::gfx::Material> material, glm::vec3 position,
                          glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

}  // namespace scenes::content
