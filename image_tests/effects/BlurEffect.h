#pragma once
#include <cstdint>

#include "image_tests/effects/RenderTexture.h"

namespace Kestrum::Benchmark::Image {

// The blur test's effect: each run blurs its own previous result once more, horizontally then
// vertically, so the picture grows more blurred with every run; the first run reads the source.
// The source belongs to the caller and must outlive the effect; the result is the effect's.
class BlurEffect {
public:
    virtual ~BlurEffect() = default;
    BlurEffect(const BlurEffect&) = delete;
    BlurEffect& operator=(const BlurEffect&) = delete;

    // A texture of the source's size in the variant's format, none without a source.
    virtual RenderTexture CreateTexture(bool temporary) = 0;
    // One blur step; false without a source or the variant's shader or material.
    virtual bool Run() = 0;

    // Copies the result so far into resultOut; without a result (no source, or after Destroy)
    // resultOut is left alone.
    void GrabResult(lumo::gfx::RenderTarget& resultOut);
    // Frees the result. Calling it again is harmless.
    void Destroy();

    // The accumulated result; null without a source and after Destroy.
    const lumo::gfx::RenderTarget* BlurTexture() const { return blurTexture.get(); }

protected:
    // Variants make blurTexture with their own CreateTexture once constructed.
    explicit BlurEffect(const lumo::gfx::Texture* texture) : texture(texture) {}

    // The picture this run blurs: the source on the first run, the last result after that.
    const lumo::gfx::Texture& RunSource(int32_t iterations) const;

    const lumo::gfx::Texture* const texture;
    RenderTexture blurTexture;
};

}  // namespace Kestrum::Benchmark::Image
