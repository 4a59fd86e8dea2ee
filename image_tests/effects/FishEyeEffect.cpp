/*
 * Hands out, copies and frees the one result texture of the fish-eye variants; a run after Destroy
 * fails here instead of dereferencing null.
 */
#include "image_tests/effects/FishEyeEffect.h"

#include "engine/core/Error.h"

namespace Kestrum::Benchmark::Image {

void FishEyeEffect::GrabResult(lumo::gfx::RenderTarget& resultOut) {
    CopyResult(fishEyeTexture, resultOut);
}

void FishEyeEffect::Destroy() { fishEyeTexture.reset(); }

lumo::gfx::RenderTarget& FishEyeEffect::RunTarget() {
    LUMO_CHECK(fishEyeTexture, "fish-eye effect run after Destroy");
    return *fishEyeTexture;
}

}  // namespace Kestrum::Benchmark::Image
