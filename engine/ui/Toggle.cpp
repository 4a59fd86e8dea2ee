#include "engine/ui/Toggle.h"

namespace lumo::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    Show();
    onValueChanged.Invoke(isOn);
}

void Toggle::Update() {
    if (FollowPointer().clicked) SetIsOn(!isOn);
    Show();  // every frame, so that a check mark given later shows the state too
}

void Toggle::Show() {
    if (graphic) graphic->SetEnabled(isOn);
}

}  // namespace lumo::ui
