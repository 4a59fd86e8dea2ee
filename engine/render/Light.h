#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"
#include "engine/gfx/Handle.h"

namespace lumo {

enum class LightType { Spot, Directional, Point };
// Soft shadows filter wider; a quality level may allow hard ones only, or none.
enum class LightShadows { None, Hard, Soft };

// A light at its object: a directional light shines along the object's forward (+z) direction
// (a sun pitched 90 degrees shines straight down), a point light all around its position up to
// `range`, a spot light along forward within `spotAngle` up to `range`. Each view gathers the
// enabled ones (LightSet). The view's main directional light and its most important spot light
// with shadows or a cookie cast shadow maps and project their cookies (ShadowMaps).
class Light : public Behaviour {
    LUMO_ENGINE_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1.0f};  // linear
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // spot: the whole cone, degrees
    // Directional and spot lights cast shadows; strength 0 to 1 says how dark full shadow is.
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    // Against surfaces shadowing themselves, in shadow-map texels (so alike in every cascade):
    // how far the lookup moves towards the light and along the surface normal.
    float shadowBias = 0.5f;
    float shadowNormalBias = 1.0f;
    // A texture multiplying the light (colour times alpha): a spot light's over its cone, a
    // directional light's tiled in its own space every cookieSize units. Not owned; null or
    // destroyed: none.
    gfx::TextureHandle cookie;
    float cookieSize = 10.0f;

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
