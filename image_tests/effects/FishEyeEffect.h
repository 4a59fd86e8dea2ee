#pragma once
#include "image_tests/effects/RenderTexture.h"

namespace Kestrum::Benchmark::Image {

// The fish-eye test's effect: each run draws the source through a fish-eye lens
// (include/FishEyeLens.glsl) into the result, afresh, so runs do not build on one another.
// Radius and Factor shape the lens and may change between runs. The source belongs to the
// caller and must outlive the effect; the result is the effect's.
class FishEyeEffect {
public:
    virtual ~FishEyeEffect() = default;
    FishEyeEffect(const FishEyeEffect&) = delete;
    FishEyeEffect& operator=(const FishEyeEffect&) = delete;

    // A texture of the source's size in the variant's format, none without a source.
    virtual RenderTexture CreateTexture(bool temporary) = 0;
    // One distortion of the source; false without a source or the variant's shader or material.
    virtual bool Run() = 0;

    // Copies the result into resultOut; without one (no source, or after Destroy) resultOut is
    // left alone.
    void GrabResult(lumo::gfx::RenderTarget& resultOut);
    // Frees the result. Calling it again is harmless.
    void Destroy();

    // The lens radius: 1 reaches from the middle to the middle of the farther edges. The next
    // run uses it.
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    // The lens strength: the tangent of its half angle at the rim, 0 for none.
    float Factor() const { return factor; }
    void SetFactor(float value) { factor = value; }

    // Null without a source and after Destroy.
    const lumo::gfx::RenderTarget* FishEyeTexture() const { return fishEyeTexture.get(); }

protected:
    // Variants make fishEyeTexture with their own CreateTexture once constructed.
    explicit FishEyeEffect(const lumo::gfx::Texture* texture) : texture(texture) {}

    // The result a run writes; throws after Destroy.
    lumo::gfx::RenderTarget& RunTarget();

    const lumo::gfx::Texture* const texture;
    RenderTexture fishEyeTexture;
    float radius = 1.0f;
    float factor = 1.0f;
};

}  // namespace Kestrum::Benchmark::Image
