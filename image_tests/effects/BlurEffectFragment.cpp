/*
 * Blurs with two material passes a run, from the source or the last result into a pooled texture
 * and from there into blurTexture.
 */
#include "image_tests/effects/BlurEffectFragment.h"

#include "engine/gfx/Renderer.h"

namespace Kestrum::Benchmark::Image {

BlurEffectFragment::BlurEffectFragment(lumo::gfx::Material* mat, const lumo::gfx::Texture* texture)
    : BlurEffect(texture), mat(mat) {
    blurTexture = CreateTexture(false);
}

RenderTexture BlurEffectFragment::CreateTexture(bool temporary) {
    if (!texture) return {};
    return CreateRenderTexture(FragmentTextureDesc(*texture, temporary ? "" : "blurTexture"),
                               temporary);
}

bool BlurEffectFragment::Run() {
    if (!mat || !texture) return false;
    const lumo::gfx::Texture& source = RunSource(iterations);
    const RenderTexture dest = CreateTexture(true);
    lumo::gfx::Renderer::Blit(source, dest.get(), mat, 0);
    // Not before the first blit: from the second run on, that blit reads the old result.
    blurTexture->Discard(true, false);
    lumo::gfx::Renderer::Blit(dest->ColorTexture(), blurTexture.get(), mat, 1);
    ++iterations;
    return true;
}

}  // namespace Kestrum::Benchmark::Image
