#pragma once
#include <array>

#include "engine/render/ImageEffect.h"

namespace lumo {

// Light above a threshold spread over a chain of half-size pictures and added back: the
// picture's bright part is downsampled level by level, then each level is upsampled with a
// tent filter onto the one above, and tone mapping adds the sum to the picture times the
// intensity.
class Bloom : public ImageEffect {
    LUMO_BEHAVIOUR(Bloom)
public:
    Bloom() : ImageEffect(true) {}
    static constexpr int MAX_LEVELS = 8;

    float threshold = 1.0f;  // brightness (the largest channel) where bloom starts
    float softKnee = 0.5f;   // share of the threshold over which it fades in, 0..1
    float intensity = 1.0f;
    int levels = 5;       // half-size steps, at most MAX_LEVELS and down to a few pixels
    float spread = 1.0f;  // tent filter size in texels of each level

private:
    void OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination);

    std::array<gfx::RenderTarget*, MAX_LEVELS> chain{};
};

}  // namespace lumo
