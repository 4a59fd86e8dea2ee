/*
 * Turns three random numbers into a start position and a unit direction, mapped so that points
 * spread evenly over the cone's disc and the volume of the sphere or box.
 */
#include "engine/particles/EmitterShapes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/particles/ParticleSystem.h"

namespace lumo {
namespace {

constexpr float TWO_PI = 6.28318530718f;

glm::vec3 UnitDirection(float u, float v) {
    const float z = 2.0f * u - 1.0f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float phi = TWO_PI * v;
    return {ring * std::cos(phi), ring * std::sin(phi), z};
}

}  // namespace

EmitterSample SampleEmitter(const ParticleSystem& system, float u, float v, float w) {
    switch (system.shape) {
        case EmitterShape::Point: return {glm::vec3(0.0f), UnitDirection(u, v)};
        case EmitterShape::Sphere: {
            const glm::vec3 direction = UnitDirection(u, v);
            // Volume grows with the cube of the distance, so w = 0.125 lands at half the radius,
            // which encloses an eighth of the volume.
            return {direction * (system.radius * std::cbrt(w)), direction};
        }
        case EmitterShape::Cone: {
            // A point of the unit disc; the rim leaves at the cone's angle, the centre along +z.
            const float r = std::sqrt(u);
            const float phi = TWO_PI * v;
            const glm::vec2 disc(r * std::cos(phi), r * std::sin(phi));
            const float tilt = glm::radians(system.angle);
            const glm::vec3 direction =
                glm::normalize(glm::vec3(disc * std::sin(tilt), std::cos(tilt)));
            return {glm::vec3(disc * system.radius, 0.0f), direction};
        }
        case EmitterShape::Box:
            return {(glm::vec3(u, v, w) - 0.5f) * system.boxSize, glm::vec3(0.0f, 0.0f, 1.0f)};
    }
    return {glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
}

}  // namespace lumo
