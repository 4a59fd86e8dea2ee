#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/gfx/Bounds.h"

namespace lumo {

namespace gfx {
class Material;
class Mesh;
}  // namespace gfx

// Draws a mesh with a material at its object's transform. While enabled on an active object it
// is an entry of the RenderableSet that cameras draw from.
class MeshRenderer : public Behaviour {
    LUMO_BEHAVIOUR(MeshRenderer)
public:
    std::shared_ptr<gfx::Mesh> mesh;
    std::shared_ptr<gfx::Material> material;
    // This renderer's own colour on top of the material's (lumo_ObjectColor), so renderers can
    // differ while sharing one material and drawing in one instanced run.
    glm::vec4 color{1.0f};

    // The mesh's box in world space.
    gfx::Bounds WorldBounds() const;

private:
    friend class RenderableSet;
    void OnEnable();
    void OnDisable();

    int renderableIndex = -1;
};

}  // namespace lumo
