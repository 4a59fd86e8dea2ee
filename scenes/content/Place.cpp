/*
 * Creates a named scene object, sets its transform and gives it a renderer with the mesh and
 * material.
 */
#include "scenes/content/Place.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace scenes::content {

lumo::MeshRenderer& Place(lumo::Scene& scene, std::string name,
                          std::shared_ptr<lumo::gfx::Mesh> mesh,
                          std::shared_ptr<lumo::gfx::Material> material, glm::vec3 position,
                          glm::vec3 euler, glm::vec3 scale) {
    lumo::GameObject& object = scene.CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<lumo::MeshRenderer>();
    // The pointers are moved on from the by-value parameters; a caller that passed copies still
    // shares both. The returned reference lets it adjust the renderer further.
    renderer.mesh = std::move(mesh);
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

}  // namespace scenes::content
