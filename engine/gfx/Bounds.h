#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace lumo::gfx {

// An axis-aligned box by centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    bool operator==(const Bounds&) const = default;
};

// The axis-aligned box around `local` moved by `transform`.
Bounds TransformBounds(const Bounds& local, const glm::mat4& transform);

}  // namespace lumo::gfx
