#pragma once
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "engine/gfx/Texture.h"

namespace lumo::gfx {
class Mesh;
}

namespace scenes::content {

// The cube of a LocalShadowProbe at `eye`: `size` texels a face, RGBA8 and mipmapped (its mips
// soften the shadows), alpha 0 where one of the world-space `occluders` (walls, piers, roof)
// stands in the view from the eye and 1 where the view leaves through an opening. Drawn at
// once, so a load step can make it before any renderer is enabled.
lumo::gfx::Texture MakeShadowCube(glm::vec3 eye, std::span<const lumo::gfx::Mesh* const> occluders,
                                  int size, std::string name);

}  // namespace scenes::content
