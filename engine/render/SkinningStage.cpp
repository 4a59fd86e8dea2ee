/*
 * Walks the list of enabled skinned mesh renderers and calls Skin on those whose object is active
 * too.
 */
#include "engine/render/SkinningStage.h"

#include "engine/core/EnabledInstances.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lumo {

void SkinningStage::RunFrameStage(FrameStage) {
    for (SkinnedMeshRenderer* renderer : EnabledInstances<SkinnedMeshRenderer>::All())
        if (renderer->IsActiveAndEnabled()) renderer->Skin();
}

}  // namespace lumo
