#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace lumo::ui {

// A clickable rect: a click is the primary pointer button pressed and released over it while
// it is interactable.
class Button final : public Selectable {
    LUMO_ENGINE_COMPONENT(Button)
public:
    UIEvent<> onClick{*this, "onClick"};

    // A click from a script: the listeners run when the button is interactable.
    void Click();

private:
    void Update();
    void OnDisable() { EndPress(); }
};

}  // namespace lumo::ui
