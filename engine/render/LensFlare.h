#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"

namespace lumo {

// A lens flare on a light's object: a glow where the light is and ghosts along the line from it
// through the middle of the view, drawn by the flare layer of each camera that sees the light.
// A directional light flares from the sky, against its direction; any other object from its
// position.
class LensFlare : public Behaviour {
    LUMO_ENGINE_COMPONENT(LensFlare)
public:
    glm::vec4 color{1.0f};  // linear; alpha scales it as brightness does
    float brightness = 1.0f;

    // Enabled flares on active objects, in the order they were enabled.
    static const std::vector<LensFlare*>& AllEnabled() {
        return EnabledInstances<LensFlare>::All();
    }

private:
    void OnEnable() { EnabledInstances<LensFlare>::Add(this); }
    void OnDisable() { EnabledInstances<LensFlare>::Remove(this); }
};

}  // namespace lumo
