#pragma once
#include <glm/vec3.hpp>

namespace lumo {

namespace gfx {
struct ViewDesc;
}

// Fills a view's lighting from the scene: the enabled lights (directional ones first, then by
// intensity over distance from the eye, at most gfx::ViewLights::MAX), the active quality
// level's pixel-light count for each renderer, the ambient colour and fog (RenderSettings), and
// the first directional light as the view's main light for simple shaders. Allocates nothing.
void GatherLights(const glm::vec3& eye, gfx::ViewDesc& view);

}  // namespace lumo
