#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace lumo::ui {

// An on/off switch that a click flips.
class Toggle final : public Selectable {
    LUMO_ENGINE_COMPONENT(Toggle)
public:
    Ref<Graphic> graphic;  // the check mark: enabled while the toggle is on, when set
    UIEvent<bool> onValueChanged{*this, "onValueChanged"};

    bool IsOn() const { return isOn; }
    // The listeners run when the state changes.
    void SetIsOn(bool on);

private:
    void Update();
    void OnDisable() { EndPress(); }
    void Show();

    bool isOn = false;
};

}  // namespace lumo::ui
