#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"

namespace lumo {

enum class LightType { Spot, Directional, Point };

// A light at its object: a directional light shines along the object's forward (+z) direction
// (a sun pitched 90 degrees shines straight down), a point light all around its position up to
// `range`, a spot light along forward within `spotAngle` up to `range`. Each view gathers the
// enabled ones (LightSet).
class Light : public Behaviour {
    LUMO_ENGINE_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1.0f};  // linear
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // spot: the whole cone, degrees

    static Light* FirstEnabled() {
        const auto& lights = EnabledInstances<Light>::All();
        return lights.empty() ? nullptr : lights.front();
    }
    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& AllEnabled() { return EnabledInstances<Light>::All(); }

private:
    void OnEnable() { EnabledInstances<Light>::Add(this); }
    void OnDisable() { EnabledInstances<Light>::Remove(this); }
};

}  // namespace lumo
