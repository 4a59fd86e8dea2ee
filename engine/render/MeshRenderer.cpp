#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/gfx/Mesh.h"

namespace lumo {

gfx::Bounds MeshRenderer::WorldBounds() const {
    return gfx::TransformBounds(mesh->GetBounds(), GetTransform().LocalToWorldMatrix());
}

}  // namespace lumo
