/*
 * Runs onClick's listeners for a script's click or the pointer's.
 */
#include "engine/ui/Button.h"

namespace lumo::ui {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Update() {
    if (FollowPointer().clicked) onClick.Invoke();
}

}  // namespace lumo::ui
