#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "engine/gfx/Renderer.h"

namespace lumo {

class Light;

// The scene's lights behind a view's ViewLights, in the same order.
struct GatheredLights {
    const Light* main = nullptr;  // the first enabled directional light, whatever its intensity
    std::array<const Light*, gfx::ViewLights::MAX> lights{};
    int count = 0;

    // The light's index in the view's lights, -1 when it is not among them.
    int IndexOf(const Light* light) const;
};

// Fills a view's lighting from the scene: the enabled lights (directional ones first, then by
// intensity over distance from the eye, at most gfx::ViewLights::MAX), the active quality
// level's pixel-light count for each renderer, the ambient colour and fog (RenderSettings), and
// the first directional light as the view's main light for simple shaders. Allocates nothing.
GatheredLights GatherLights(const glm::vec3& eye, gfx::ViewDesc& view);

}  // namespace lumo
