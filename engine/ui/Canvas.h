#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"

namespace lumo::ui {

// The root of a UI: every enabled canvas draws its object's active hierarchy over the screen
// after the cameras, parents before children. A canvas under another canvas draws as part of
// that one, not again.
class Canvas final : public Behaviour {
    LUMO_ENGINE_COMPONENT(Canvas)
public:
    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& AllEnabled() { return EnabledInstances<Canvas>::All(); }

private:
    void OnEnable() { EnabledInstances<Canvas>::Add(this); }
    void OnDisable() { EnabledInstances<Canvas>::Remove(this); }
};

}  // namespace lumo::ui
