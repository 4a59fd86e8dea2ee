#pragma once
#include <algorithm>
#include <cmath>
#include <memory>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/vec3.hpp>

namespace lumo::physics_shapes {

// An upright capsule `height` tall, caps included, at the object's scale. Bullet's height is the
// cylinder between the caps; a capsule too short for its caps is a ball.
inline std::unique_ptr<btCollisionShape> UprightCapsule(float radius, float height,
                                                        glm::vec3 scale) {
    const float r = radius * std::max(std::abs(scale.x), std::abs(scale.z));
    return std::make_unique<btCapsuleShape>(r,
                                            std::max(0.0f, height * std::abs(scale.y) - 2.0f * r));
}

}  // namespace lumo::physics_shapes
