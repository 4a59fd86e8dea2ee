/*
 * Keeps what both blur variants share: the accumulated texture, its copying and release, and the
 * choice of input, which fails after Destroy even on a first run.
 */
#include "image_tests/effects/BlurEffect.h"

#include "engine/core/Error.h"

namespace Kestrum::Benchmark::Image {

void BlurEffect::GrabResult(lumo::gfx::RenderTarget& resultOut) {
    CopyResult(blurTexture, resultOut);
}

void BlurEffect::Destroy() { blurTexture.reset(); }

const lumo::gfx::Texture& BlurEffect::RunSource(int32_t iterations) const {
    LUMO_CHECK(blurTexture, "blur effect run after Destroy");
    return iterations <= 0 ? *texture : blurTexture->ColorTexture();
}

}  // namespace Kestrum::Benchmark::Image
