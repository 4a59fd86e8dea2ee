/*
 * Blends rotations after flipping the second by the sign of the dot product; Slerp weights by
 * sines and leaves nearly equal inputs to Nlerp.
 */
#include "cameras/ShortestBlend.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace {
glm::quat IntoHemisphereOf(const glm::quat& from, const glm::quat& to) {
    return glm::dot(from, to) < 0.0f ? -to : to;
}
}  // namespace

glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
    const glm::quat near = IntoHemisphereOf(from, to);
    return glm::normalize(from * (1.0f - t) + near * t);
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    const glm::quat near = IntoHemisphereOf(from, to);
    const float cosine = glm::dot(from, near);
    // Nearly one rotation: the sine below vanishes, and the chord is the arc.
    if (cosine > 1.0f - glm::epsilon<float>()) return Nlerp(from, near, t);
    const float angle = std::acos(cosine);
    // After the flip the angle is at most 90 degrees, so the sine nears zero only in the case
    // returned above.
    const float sine = std::sin(angle);
    return (from * std::sin((1.0f - t) * angle) + near * std::sin(t * angle)) / sine;
}
