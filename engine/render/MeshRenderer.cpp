#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/RenderableSet.h"

namespace lumo {

gfx::Bounds MeshRenderer::WorldBounds() const {
    return gfx::TransformBounds(mesh->GetBounds(), GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderableSet::Instance().Add(*this); }
void MeshRenderer::OnDisable() { RenderableSet::Instance().Remove(*this); }

}  // namespace lumo
