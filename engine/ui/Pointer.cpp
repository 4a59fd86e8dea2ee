/*
 * Takes one frame's snapshot of the mouse position and the primary button's down, held and up
 * states.
 */
#include "engine/ui/Pointer.h"

#include "engine/input/Input.h"

namespace lumo::ui {

Pointer Pointer::Current() {
    constexpr int PRIMARY_BUTTON = 0;
    return {Input::MousePosition(), Input::GetMouseButtonDown(PRIMARY_BUTTON),
            Input::GetMouseButton(PRIMARY_BUTTON), Input::GetMouseButtonUp(PRIMARY_BUTTON)};
}

}  // namespace lumo::ui
