#pragma once
#include <memory>

#include "engine/render/MeshRenderer.h"

namespace lumo {

namespace gfx {
class Texture;
}

// A sprite in the world: a quad in its object's XY plane, centred on it, showing the sprite's
// picture times `color` (MeshRenderer's), seen from both sides. It draws in the transparent
// queue, blended by alpha and sorted far to near with the other transparent draws. Its size is
// the picture's in pixels over PIXELS_PER_UNIT; without a picture, a white square of one unit.
// Showing and hiding it is enabling and disabling it.
class SpriteRenderer : public MeshRenderer {
    LUMO_ENGINE_COMPONENT(SpriteRenderer)
public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<gfx::Texture>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<gfx::Texture> picture);

private:
    std::shared_ptr<gfx::Texture> sprite;
};

}  // namespace lumo
