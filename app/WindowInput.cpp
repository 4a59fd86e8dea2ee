/*
 * Passes one poll of window events on to the global Input state.
 */
#include "app/WindowInput.h"

#include "engine/input/Input.h"

namespace lumo::player {

void FeedInput(const gfx::WindowEvents& events) {
    // Each event is applied singly, so a press and release within one poll both reach Input.
    for (int i = 0; i < events.keyEventCount; ++i)
        Input::SetKey(events.keyEvents[i].key, events.keyEvents[i].down);
    Input::SetMousePosition(events.pointer);
    Input::AddMouseMotion(events.pointerMotion);
    for (int i = 0; i < events.touchEventCount; ++i) {
        const gfx::TouchEvent& touch = events.touchEvents[i];
        // Other kinds than Up set the finger's position, whether it is new or has moved.
        if (touch.kind == gfx::TouchEvent::Kind::Up)
            Input::EndTouch(touch.fingerId);
        else
            Input::SetTouch(touch.fingerId, touch.position);
    }
    Input::SetGyroAvailable(events.gyroAvailable);
    Input::TurnGyro(events.gyroTurn);
}

}  // namespace lumo::player
