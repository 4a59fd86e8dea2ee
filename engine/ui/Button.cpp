#include "engine/ui/Button.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"

namespace lumo::ui {
namespace {

constexpr int PRIMARY_BUTTON = 0;
const glm::vec4 NORMAL_TINT{1.0f};
const glm::vec4 DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

}  // namespace

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::Update() {
    const bool usable = IsInteractable();
    SetTint(usable);
    if (!usable) {
        pressed = false;
        return;
    }
    const bool down = Input::GetMouseButtonDown(PRIMARY_BUTTON);
    const bool up = Input::GetMouseButtonUp(PRIMARY_BUTTON);
    if (!down && !up) return;
    const bool over =
        SeesPointer() && UIRect::RectOf(GetGameObject()).Contains(Input::MousePosition());
    if (down) pressed = over;
    if (up && std::exchange(pressed, false) && over) onClick.Invoke();
}

void Button::OnDisable() {
    pressed = false;
    SetTint(true);
}

bool Button::SeesPointer() const {
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    return canvas && canvas->Enabled();
}

void Button::SetTint(bool usable) {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (targetGraphic) targetGraphic->tint = usable ? NORMAL_TINT : DISABLED_TINT;
}

}  // namespace lumo::ui
