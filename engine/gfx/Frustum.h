#pragma once
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Bounds.h"

namespace lumo::gfx {

// The six planes (left, right, bottom, top, near, far) of a GL clip volume in world space,
// each as (normal, distance) with the normal pointing inside.
class Frustum {
public:
    static Frustum FromMatrix(const glm::mat4& viewProjection);

    // True when the box is inside or crosses the frustum.
    bool Intersects(const Bounds& box) const;

    const std::array<glm::vec4, 6>& Planes() const { return planes; }

private:
    std::array<glm::vec4, 6> planes{};
};

}  // namespace lumo::gfx
