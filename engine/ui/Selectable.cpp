/*
 * Turns the frame's pointer into drags and clicks on a control. FollowPointer carries the pressed
 * flag from frame to frame, and EndPress or a frame in which the control is unusable drops it.
 */
#include "engine/ui/Selectable.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"

namespace lumo::ui {
namespace {

const glm::vec4 NORMAL_TINT{1.0f};
const glm::vec4 DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

Selectable::Press Selectable::FollowPointer() {
    const bool usable = IsInteractable();
    SetTint(usable);
    Press press;
    if (!usable || !SeesPointer()) {
        pressed = false;
        return press;
    }
    press.pointer = Pointer::Current();
    press.rect = UIRect::RectOf(GetGameObject());
    const bool over = press.rect.Contains(press.pointer.position);
    // Going down elsewhere clears the flag, so sliding onto the control afterwards neither drags
    // nor clicks.
    if (press.pointer.pressed) pressed = over;
    press.dragging = pressed && (press.pointer.held || press.pointer.pressed);
    // The exchange comes before the test of over, so going up outside also ends the press.
    if (press.pointer.released) press.clicked = std::exchange(pressed, false) && over;
    return press;
}

void Selectable::EndPress() {
    pressed = false;
    SetTint(true);
}

bool Selectable::SeesPointer() const {
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    return canvas && canvas->Enabled();
}

void Selectable::SetTint(bool usable) {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (targetGraphic) targetGraphic->tint = usable ? NORMAL_TINT : DISABLED_TINT;
}

}  // namespace lumo::ui
