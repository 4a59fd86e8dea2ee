#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/gfx/Bounds.h"

namespace lumo {

namespace gfx {
class Material;
class Mesh;
}  // namespace gfx

// Draws a mesh at its object's transform, each submesh with its material. While enabled on an
// active object it is an entry of the RenderableSet that cameras draw from.
class MeshRenderer : public Behaviour {
    LUMO_ENGINE_COMPONENT(MeshRenderer)
public:
    std::shared_ptr<gfx::Mesh> mesh;
    // One per submesh; submeshes past the last use the last. Changing one of these changes
    // every renderer that shares it (unless GetMaterial made it this renderer's own).
    std::vector<std::shared_ptr<gfx::Material>> sharedMaterials;
    // This renderer's own colour on top of the material's (lumo_ObjectColor), so renderers can
    // differ while sharing one material and drawing in one instanced run.
    glm::vec4 color{1.0f};

    // The first submesh's shared material; setting it replaces all of them with that one.
    const std::shared_ptr<gfx::Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<gfx::Material> material);
    // The submesh's material as this renderer's own: the first call copies the shared one, so
    // that changing it leaves the asset and other renderers alone.
    gfx::Material& GetMaterial(int submesh = 0);
    // The material a submesh draws with, null when there is none.
    gfx::Material* MaterialFor(int submesh) const;

    // The mesh's box in world space (or the one the renderer keeps, below).
    gfx::Bounds WorldBounds() const;

protected:
    friend class RenderableSet;
    friend class DrawList;
    void OnEnable();
    void OnDisable();

    // Renderers whose shape changes while their transform stays (particles, skinned meshes)
    // keep their box in world space here; the renderable set reads it at every refresh.
    std::optional<gfx::Bounds> ownWorldBounds;
    // Particles: the mesh drawn this many times at the renderer's one object, in a run of its
    // own (nothing when 0). -1: once, in runs shared with other renderers.
    int ownRunInstances = -1;
    // Called for a renderer of its own run before a view that sees it draws: its instances may
    // have to be ordered from that view's eye.
    virtual void OrderForView(const glm::vec3& /*eye*/) {}

private:
    // By submesh, the copy GetMaterial made; a material put there since is copied again.
    std::vector<const gfx::Material*> ownCopies;
    int renderableIndex = -1;
};

}  // namespace lumo
