#include "engine/gfx/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace lumo::gfx {

Frustum Frustum::FromMatrix(const glm::mat4& viewProjection) {
    // Rows of the matrix: a point is inside when -w <= x, y, z <= w in clip space.
    const glm::mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    for (int axis = 0; axis < 3; ++axis) {
        frustum.planes[axis * 2] = rows[3] + rows[axis];
        frustum.planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : frustum.planes) plane /= glm::length(glm::vec3(plane));
    return frustum;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), box.extents);
        if (glm::dot(normal, box.center) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace lumo::gfx
