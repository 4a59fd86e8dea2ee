#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"

namespace lumo {

// A directional light shining along its object's forward (+z) direction, so a sun pitched 90
// degrees shines straight down. The forward renderer lights each view with the first enabled one.
class Light : public Behaviour {
    LUMO_BEHAVIOUR(Light)
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;

    static Light* FirstEnabled() {
        const auto& lights = EnabledInstances<Light>::All();
        return lights.empty() ? nullptr : lights.front();
    }

private:
    void OnEnable() { EnabledInstances<Light>::Add(this); }
    void OnDisable() { EnabledInstances<Light>::Remove(this); }
};

}  // namespace lumo
