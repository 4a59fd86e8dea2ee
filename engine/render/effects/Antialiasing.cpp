#include "engine/render/effects/Antialiasing.h"

#include "engine/gfx/Material.h"

namespace lumo {

void Antialiasing::OnRenderImage(gfx::RenderTarget& /*source*/,
                                 gfx::RenderTarget& /*destination*/) {
    static const int PARAMS = gfx::Shader::PropertyToId("_Params");
    gfx::Material& material = EffectMaterial("Antialiasing");
    material.SetVector(PARAMS, {edgeThreshold, edgeThresholdMin, subpixelBlend, 0.0f});
    // On the tone-mapped picture: the edges as they will be seen, in 8-bit reads.
    RunAfterToneMapping(material);
}

}  // namespace lumo
