#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"
#include "engine/gfx/Bounds.h"

namespace lumo {

namespace gfx {
class Material;
class Mesh;
}  // namespace gfx

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Behaviour {
    LUMO_BEHAVIOUR(MeshRenderer)
public:
    std::shared_ptr<gfx::Mesh> mesh;
    std::shared_ptr<gfx::Material> material;

    // The mesh's box in world space.
    gfx::Bounds WorldBounds() const;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Visible() {
        return EnabledInstances<MeshRenderer>::All();
    }

private:
    void OnEnable() { EnabledInstances<MeshRenderer>::Add(this); }
    void OnDisable() { EnabledInstances<MeshRenderer>::Remove(this); }
};

}  // namespace lumo
