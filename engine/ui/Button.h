#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/Graphic.h"

namespace lumo::ui {

// A clickable rect: its object's UIRect. A click is the primary mouse button pressed and
// released over it while it is interactable; only a button under an enabled canvas sees the
// pointer. While it is not interactable, its target graphic draws dimmed.
class Button final : public Behaviour {
    LUMO_ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the first graphic on the button's object
    ClickEvent onClick;

    // A click from a script: the listeners run when the button is interactable.
    void Click();
    // interactable, active and enabled, and no canvas group above it blocks interaction.
    bool IsInteractable() const;

private:
    void Update();
    void OnDisable();
    bool SeesPointer() const;
    void SetTint(bool usable);

    bool pressed = false;  // the press began over the button
};

}  // namespace lumo::ui
