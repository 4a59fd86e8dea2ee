/*
 * Draws one quad whose width and right texture edge shrink by the same fraction: a fill of 0.25
 * shows the left quarter, unsquashed.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UIRenderer.h"

namespace lumo::ui {

void Image::Draw(UIRenderer& renderer, const Rect& rect, float groupAlpha) {
    const float fill = imageType == ImageType::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0.0f) return;
    Rect shown = rect;
    shown.width *= fill;
    renderer.DrawQuad(shown, texture.get(), {0.0f, 0.0f, fill, 1.0f}, DrawColor(groupAlpha));
}

}  // namespace lumo::ui
