/*
 * Multiplies colour and tint per channel, then scales alpha alone by the group's.
 */
#include "engine/ui/Graphic.h"

namespace lumo::ui {

glm::vec4 Graphic::DrawColor(float groupAlpha) const {
    glm::vec4 drawn = color * tint;
    drawn.a *= groupAlpha;
    return drawn;
}

}  // namespace lumo::ui
