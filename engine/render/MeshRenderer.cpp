#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/gfx/Mesh.h"

namespace lumo {

std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

gfx::Bounds MeshRenderer::WorldBounds() const {
    return gfx::TransformBounds(mesh->GetBounds(), GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() { Enabled().push_back(this); }

void MeshRenderer::OnDisable() { std::erase(Enabled(), this); }

}  // namespace lumo
