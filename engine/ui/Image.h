#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace lumo::gfx {
class Texture;
}

namespace lumo::ui {

enum class ImageType { Simple, Filled };

// A picture, or a plain colour when there is none, over its rect. Filled shows the part
// fillAmount of the picture from the left, cropped rather than squashed: a progress bar.
class Image final : public Graphic {
    LUMO_ENGINE_COMPONENT(Image)
public:
    std::shared_ptr<const gfx::Texture> texture;  // null: white
    // Not "type": that name is the behaviour's own type info, which AddComponent sets.
    ImageType imageType = ImageType::Simple;
    float fillAmount = 1.0f;  // 0..1, Filled only

private:
    void Draw(UIRenderer& renderer, const Rect& rect, float groupAlpha) override;
};

}  // namespace lumo::ui
