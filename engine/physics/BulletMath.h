/*
 * Converts vectors and rotations between glm and Bullet. Bullet's quaternion constructor takes x,
 * y, z, w but glm's takes w first, so each direction reorders the components to keep the rotation.
 */
#pragma once
#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lumo::physics_math {

inline btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline btTransform Pose(glm::quat rotation, glm::vec3 position) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace lumo::physics_math
