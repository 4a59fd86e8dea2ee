#include "engine/gfx/Bounds.h"

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

namespace lumo::gfx {

Bounds TransformBounds(const Bounds& local, const glm::mat4& transform) {
    // Each world half-size is the local half-sizes weighted by the absolute rotation-scale.
    glm::mat3 absolute(transform);
    for (int column = 0; column < 3; ++column) absolute[column] = glm::abs(absolute[column]);
    return {glm::vec3(transform * glm::vec4(local.center, 1.0f)), absolute * local.extents};
}

}  // namespace lumo::gfx
