/*
 * Resolves which material a submesh draws with, gives a renderer private copies on request, and
 * enters or removes it from the shared RenderableSet as it is enabled and disabled.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/RenderableSet.h"

namespace lumo {

const std::shared_ptr<gfx::Material>& MeshRenderer::SharedMaterial() const {
    // An empty pointer with static lifetime, so that a reference can be returned even when the
    // list is empty.
    static const std::shared_ptr<gfx::Material> none;
    return sharedMaterials.empty() ? none : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<gfx::Material> material) {
    sharedMaterials.assign(1, std::move(material));
}

gfx::Material& MeshRenderer::GetMaterial(int submesh) {
    LUMO_CHECK(submesh >= 0 && submesh < static_cast<int>(sharedMaterials.size()) &&
                   sharedMaterials[submesh],
               "MeshRenderer on '" + GetGameObject().Name() + "' has no material for submesh " +
                   std::to_string(submesh));
    // Added slots start null and so cannot match the material checked above, which makes its first
    // request copy it.
    ownCopies.resize(sharedMaterials.size(), nullptr);
    std::shared_ptr<gfx::Material>& material = sharedMaterials[submesh];
    // A copy is recognised by its address; a different material assigned since then fails the
    // comparison and is copied in turn.
    if (material.get() != ownCopies[submesh]) {
        material = std::make_shared<gfx::Material>(*material);
        ownCopies[submesh] = material.get();
    }
    return *material;
}

gfx::Material* MeshRenderer::MaterialFor(int submesh) const {
    if (sharedMaterials.empty()) return nullptr;
    const auto last = static_cast<int>(sharedMaterials.size()) - 1;
    // With two materials, submesh 5 uses index 1.
    return sharedMaterials[std::min(submesh, last)].get();
}

gfx::Bounds MeshRenderer::WorldBounds() const {
    if (ownWorldBounds) return *ownWorldBounds;
    // Needs a mesh to be set, unless the renderer keeps its own box.
    return gfx::TransformBounds(mesh->GetBounds(), GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderableSet::Instance().Add(*this); }
void MeshRenderer::OnDisable() { RenderableSet::Instance().Remove(*this); }

}  // namespace lumo
