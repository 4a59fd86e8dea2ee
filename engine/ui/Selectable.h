#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Rect.h"

namespace lumo::ui {

// What every control shares: its object's UIRect is where the pointer reaches it; only a
// control under an enabled canvas sees the pointer, and only while it is interactable, active
// and enabled and no canvas group above it blocks interaction. Meanwhile its target graphic
// draws dimmed.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the first graphic on the control's object

    // interactable, active and enabled, and no canvas group above it blocks interaction.
    bool IsInteractable() const;

protected:
    // The pointer this frame as the control takes it.
    struct Press {
        Pointer pointer;
        Rect rect;              // the control's rect on the screen
        bool dragging = false;  // held after going down over the control (this frame too)
        bool clicked = false;   // went up over the control after going down over it
    };

    Selectable() = default;
    // Call once a frame, from the control's update.
    Press FollowPointer();
    // From the control's OnDisable: a press in progress is forgotten.
    void EndPress();

private:
    bool SeesPointer() const;
    void SetTint(bool usable);

    bool pressed = false;  // the press began over the control
};

}  // namespace lumo::ui
