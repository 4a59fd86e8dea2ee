/*
 * Keeps one shared input state that the feeding calls change and the getters read. BeginFrame
 * wipes the previous frame's edges and mouse motion, so it must run before the new frame's events
 * are fed; run after them, it would erase them. Keys and mouse buttons share one array of
 * switches, while live touches sit packed at the front of a fixed array, ended by touchCount.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Error.h"

namespace lumo {

Input::State& Input::TheState() {
    static State state;
    return state;
}

void Input::Reset() { TheState() = State(); }

// Repeated reports of the same state return early, so key repeat gives no second press edge. Down
// then up within one frame leaves held false but both edges true.
void Input::Switch::Set(bool down) {
    if (down == held) return;
    held = down;
    (down ? pressed : released) = true;
}

void Input::BeginFrame() {
    State& state = TheState();
    for (Switch& key : state.keys) key.pressed = key.released = false;
    state.mouseMotion = glm::vec2(0.0f);
    // Lifted fingers have had their frame; the others stand still until they move again.
    Touch* const touches = state.touches.data();
    // Survivors keep their order but slide down: with the second of three touches ended, the third
    // moves to index 1. Follow a finger across frames by fingerId, not by index.
    Touch* const end = std::remove_if(touches, touches + state.touchCount, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended;
    });
    state.touchCount = static_cast<int>(end - touches);
    for (Touch* touch = touches; touch != end; ++touch) touch->phase = TouchPhase::Stationary;
}

void Input::SetKey(KeyCode key, bool down) { Key(key).Set(down); }

KeyCode Input::ButtonKey(int button) {
    LUMO_CHECK(button >= 0 && button < MOUSE_BUTTONS, "Input: there is no mouse button " +
                                                          std::to_string(button) + " (0 to " +
                                                          std::to_string(MOUSE_BUTTONS - 1) + ")");
    // Relies on the mouse key codes being consecutive from Mouse0.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

float Input::GetAxisRaw(std::string_view axis) {
    if (axis == "Mouse X") return TheState().mouseMotion.x;
    if (axis == "Mouse Y") return TheState().mouseMotion.y;
    Fail("Input: there is no axis named '" + std::string(axis) +
         "' (the raw axes are \"Mouse X\" and \"Mouse Y\")");
}

const Touch& Input::GetTouch(int index) {
    const State& state = TheState();
    LUMO_CHECK(index >= 0 && index < state.touchCount,
               "Input: there is no touch " + std::to_string(index) + " (" +
                   std::to_string(state.touchCount) + " touches)");
    return state.touches[index];
}

Touch* Input::FindTouch(std::int64_t fingerId) {
    State& state = TheState();
    Touch* const end = state.touches.data() + state.touchCount;
    Touch* const found = std::find_if(state.touches.data(), end, [fingerId](const Touch& touch) {
        return touch.fingerId == fingerId;
    });
    return found == end ? nullptr : found;
}

void Input::SetTouch(std::int64_t fingerId, glm::vec2 pixels) {
    State& state = TheState();
    // A touch that began this frame stays Began when it moves, so readers still see its start.
    if (Touch* touch = FindTouch(fingerId)) {
        touch->position = pixels;
        // A finger lifted and put down again within one frame starts anew.
        if (touch->phase != TouchPhase::Began)
            touch->phase =
                touch->phase == TouchPhase::Ended ? TouchPhase::Began : TouchPhase::Moved;
        return;
    }
    if (state.touchCount == MAX_TOUCHES) return;  // more fingers than a screen reports
    state.touches[state.touchCount++] = {fingerId, pixels, TouchPhase::Began};
}

void Input::EndTouch(std::int64_t fingerId) {
    if (Touch* touch = FindTouch(fingerId)) touch->phase = TouchPhase::Ended;
}

void Input::TurnGyro(glm::quat turn) {
    State& state = TheState();
    // Multiplying on the right applies the turn in the device's own frame; normalizing stops
    // rounding errors from building up over many turns.
    if (state.gyroEnabled) state.gyroAttitude = glm::normalize(state.gyroAttitude * turn);
}

}  // namespace lumo
