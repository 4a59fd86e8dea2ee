/*
 * Keeps one shared input state and derives edges from the levels fed in. BeginFrame must come
 * before a frame's Set calls, or it would wipe their edges.
 */
#include "engine/core/Input.h"

namespace lumo {

Input::State& Input::TheState() {
    static State state;
    return state;
}

void Input::Reset() { TheState() = State(); }

void Input::Switch::Set(bool down) {
    if (down == held) return;
    // A press and release within one frame leave both edges set and held false.
    held = down;
    (down ? pressed : released) = true;
}

void Input::BeginFrame() {
    for (Switch& key : TheState().keys) key.pressed = key.released = false;
    for (Switch& button : TheState().buttons) button.pressed = button.released = false;
}

void Input::SetKey(KeyCode key, bool down) { Key(key).Set(down); }
void Input::SetMouseButton(int button, bool down) { Button(button).Set(down); }

}  // namespace lumo
