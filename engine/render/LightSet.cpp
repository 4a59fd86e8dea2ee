/*
 * Turns the scene's enabled lights and render settings into the lighting part of a view
 * description. The main light and the ranked list come from two separate passes, so the main light
 * may be absent from the list. The list of scene lights and the view's array are filled from the
 * same slots, so an index from IndexOf is valid in both until the lights are gathered again.
 */
#include "engine/render/LightSet.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Quality.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace lumo {
namespace {

gfx::LightKind KindOf(LightType type) {
    switch (type) {
        case LightType::Directional: return gfx::LightKind::Directional;
        case LightType::Point: return gfx::LightKind::Point;
        case LightType::Spot: return gfx::LightKind::Spot;
    }
    return gfx::LightKind::Directional;
}

// Infinity puts directional lights ahead of any finite score. For the others, intensity 2 at
// distance 4 scores 0.5; the floor on distance avoids dividing by zero when the eye sits on the
// light.
float Importance(const Light& light, const glm::vec3& eye) {
    if (light.type == LightType::Directional) return std::numeric_limits<float>::infinity();
    const float distance = glm::length(light.GetTransform().Position() - eye);
    return light.intensity / std::max(distance, 1e-4f);
}

}  // namespace

int GatheredLights::IndexOf(const Light* light) const {
    for (int i = 0; i < count; ++i)
        if (lights[i] == light) return i;
    return -1;
}

GatheredLights GatherLights(const glm::vec3& eye, gfx::ViewDesc& view) {
    GatheredLights gathered;
    view.light = {};
    view.light.ambient = RenderSettings::ambientLight;
    for (const Light* light : Light::AllEnabled()) {
        if (light->type != LightType::Directional) continue;
        // Intensity is not looked at here, while the ranking below drops lights at zero or less;
        // for such a main light IndexOf gives -1.
        gathered.main = light;
        view.light.direction = light->GetTransform().Forward();
        view.light.color = light->color;
        view.light.intensity = light->intensity;
        break;
    }

    // The most important lights, kept sorted as they come; equals keep their enabling order.
    auto& chosen = gathered.lights;
    float importance[gfx::ViewLights::MAX];
    int count = 0;
    for (const Light* light : Light::AllEnabled()) {
        if (light->intensity <= 0.0f) continue;
        const float score = Importance(*light, eye);
        // Walks up from the end past strictly lower scores. With 5, 3, 1 kept, a new 3 stops at
        // slot 2, behind the equal one.
        int at = count;
        while (at > 0 && importance[at - 1] < score) --at;
        if (at >= gfx::ViewLights::MAX) continue;
        // While there is room, the shift opens a new slot at the end; once full, it starts at the
        // final slot and the least important light drops out.
        const int last = std::min(count, gfx::ViewLights::MAX - 1);
        for (int i = last; i > at; --i) {
            chosen[i] = chosen[i - 1];
            importance[i] = importance[i - 1];
        }
        chosen[at] = light;
        importance[at] = score;
        count = std::min(count + 1, gfx::ViewLights::MAX);
    }

    gathered.count = count;
    view.lights.count = count;
    view.lights.perObject = QualitySettings::Current().pixelLightCount;
    for (int i = 0; i < count; ++i) {
        const Light& light = *chosen[i];
        const Transform& transform = light.GetTransform();
        view.lights.lights[i] = {.kind = KindOf(light.type),
                                 .position = transform.Position(),
                                 .direction = transform.Forward(),
                                 .color = light.color,
                                 .intensity = light.intensity,
                                 .range = light.range,
                                 .spotAngle = light.spotAngle};
    }

    view.fog = {.enabled = RenderSettings::fog,
                .mode = static_cast<gfx::FogMode>(RenderSettings::fogMode),
                .color = RenderSettings::fogColor,
                .start = RenderSettings::fogStartDistance,
                .end = RenderSettings::fogEndDistance,
                .density = RenderSettings::fogDensity};
    return gathered;
}

}  // namespace lumo
