#pragma once
#include "engine/render/ImageEffect.h"

namespace lumo {

// FXAA-style antialiasing: where the luma of a pixel's neighbourhood changes sharply, it finds
// the edge's direction and ends and samples across the edge as far as the pixel's place along
// it says, plus a share of the neighbourhood for single-pixel detail. It runs on the
// tone-mapped picture, after every effect, with the few search steps of a mobile preset.
class Antialiasing : public ImageEffect {
    LUMO_BEHAVIOUR(Antialiasing)
public:
    Antialiasing() : ImageEffect(true) {}
    // Local contrast, relative to the brightest luma around, below which a pixel is left alone.
    float edgeThreshold = 0.125f;
    // Absolute luma contrast below which a pixel is left alone (dark areas).
    float edgeThresholdMin = 0.0312f;
    // How much single-pixel detail is smoothed, 0..1.
    float subpixelBlend = 0.75f;

private:
    void OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination);
};

}  // namespace lumo
