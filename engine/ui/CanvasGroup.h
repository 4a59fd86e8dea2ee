#pragma once
#include "engine/core/Behaviour.h"

namespace lumo::ui {

// Settings for everything under its object. Nested groups combine: alphas multiply, and any
// group that is not interactable blocks the buttons below it. A disabled group has no effect.
class CanvasGroup final : public Behaviour {
    LUMO_ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;

    // False when an enabled group on the object or an ancestor is not interactable.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace lumo::ui
