#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageEffect.h"

namespace lumo {

// Light shafts from the sun: the sky (pixels at the far plane) near the sun's place on screen
// is blurred radially towards that place, so that light streams between occluders, and tone
// mapping adds the result to the picture.
class SunShafts : public ImageEffect {
    LUMO_BEHAVIOUR(SunShafts)
public:
    SunShafts() : ImageEffect(true) {}
    // The sun shines along this transform's forward; unset, along the first enabled light's.
    Ref<Transform> sunTransform;
    glm::vec4 sunColor{1.0f, 0.95f, 0.8f, 1.0f};
    float intensity = 1.0f;
    float sunRadius = 0.5f;   // the sky around the sun that shines, in picture heights
    float blurLength = 0.6f;  // how far towards the sun each pixel gathers, as a share
    int downsample = 2;       // the shafts are worked at this fraction of the picture

private:
    void OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination);
};

}  // namespace lumo
