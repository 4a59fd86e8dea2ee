#pragma once
#include "engine/render/ImageEffect.h"

namespace lumo {

// Ambient occlusion from the scene's depth, at half size: each pixel's normal from its
// neighbours' depths, a hemisphere of samples around it (turned per pixel in a 2x2 pattern)
// tested against the depth, and a 2x2 blur across like depths that evens the pattern out. The
// tone-mapping pass darkens the picture by the result, upsampled by depth.
class ScreenSpaceAmbientOcclusion : public ImageEffect {
    LUMO_BEHAVIOUR(ScreenSpaceAmbientOcclusion)
public:
    ScreenSpaceAmbientOcclusion() : ImageEffect(true) {}
    static constexpr int SAMPLES = 16;

    float radius = 0.5f;     // world units around the surface point
    float intensity = 1.0f;  // 0 leaves the picture, 1 darkens fully where all is occluded
    float bias = 0.02f;      // depth a sample must be behind, against self-occlusion
    bool blur = true;

private:
    void OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination);
};

}  // namespace lumo
