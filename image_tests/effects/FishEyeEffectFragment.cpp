/*
 * Draws the source through the material's passes into fishEyeTexture, setting the lens values anew
 * on each run.
 */
#include "image_tests/effects/FishEyeEffectFragment.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"

namespace Kestrum::Benchmark::Image {

FishEyeEffectFragment::FishEyeEffectFragment(lumo::gfx::Material* mat,
                                             const lumo::gfx::Texture* texture)
    : FishEyeEffect(texture), mat(mat) {
    fishEyeTexture = CreateTexture(false);
}

RenderTexture FishEyeEffectFragment::CreateTexture(bool temporary) {
    if (!texture) return {};
    return CreateRenderTexture(FragmentTextureDesc(*texture, temporary ? "" : "fishEyeTexture"),
                               temporary);
}

bool FishEyeEffectFragment::Run() {
    if (!mat || !texture) return false;
    lumo::gfx::RenderTarget& result = RunTarget();
    // The old picture can be dropped first because no blit below takes it as input.
    result.Discard(true, false);
    mat->SetFloat("Radius", radius);
    mat->SetFloat("Factor", factor);
    // Each pass takes the source, not the output of the pass before it.
    for (int pass = 0; pass < mat->PassCount(); ++pass)
        lumo::gfx::Renderer::Blit(*texture, &result, mat, pass);
    return true;
}

}  // namespace Kestrum::Benchmark::Image
