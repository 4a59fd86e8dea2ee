/*
 * Runs the whole effect as one blit from source to destination, packing the three tuning fields
 * into _Params on each call, so changed values show in the next picture.
 */
#include "engine/render/effects/Antialiasing.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"

namespace lumo {

void Antialiasing::OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination) {
    static const int PARAMS = gfx::Shader::PropertyToId("_Params");
    gfx::Material& material = EffectMaterial("Antialiasing");
    material.SetVector(PARAMS, {edgeThreshold, edgeThresholdMin, subpixelBlend, 0.0f});
    gfx::Renderer::Blit(source.ColorTexture(), &destination, &material);
}

}  // namespace lumo
