#pragma once
#include <glm/gtc/quaternion.hpp>

// Blends of two rotations that turn the shorter way: q and -q are one rotation, so the second
// quaternion is flipped into the first one's hemisphere before blending (a plain blend of q and
// -q passes through zero). t is not clamped here.
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t);
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
