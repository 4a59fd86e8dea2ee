/*
 * Moves an upright capsule through the physics world by sweeps, not forces. Each pass of Move
 * sweeps the capsule along the motion left, stops it short of the first surface and turns the rest
 * along that surface. The end position goes to both the transform and the collision object, so the
 * two agree before the next step.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Error.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace lumo {
namespace {

using physics_math::ToBullet;
using physics_math::ToGlm;

// Sweeps stop at solid things, never at the controller itself or at triggers.
struct SweepResult final : btCollisionWorld::ClosestConvexResultCallback {
    SweepResult(const btVector3& from, const btVector3& to, const btCollisionObject& self)
        : ClosestConvexResultCallback(from, to), self(self) {
        // Bullet's base test wants each side's group in the other's mask, so the sweep meets only
        // what lists characters in its own mask.
        m_collisionFilterGroup = btBroadphaseProxy::CharacterFilter;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &self && ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject& self;
};

// A move hits at most this many surfaces before it gives up the rest (a corner).
constexpr int MAXIMUM_SLIDES = 4;
constexpr float LEAST_MOTION = 1e-5f;

}  // namespace

void CharacterController::SetSize(float radiusValue, float heightValue) {
    LUMO_CHECK(radiusValue > 0.0f && heightValue > 0.0f,
               "CharacterController on '" + Name() + "': radius and height must be positive (got " +
                   std::to_string(radiusValue) + ", " + std::to_string(heightValue) + ")");
    radius = radiusValue;
    height = heightValue;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(glm::vec3 scale) const {
    return physics_shapes::UprightCapsule(radius, height, scale);
}

void CharacterController::Move(glm::vec3 motion) {
    LUMO_CHECK(world, "CharacterController on '" + Name() +
                          "': Move needs the controller enabled in a physics world");
    // Enabling or resizing only queues the collider; this makes its shape and object now, even
    // before the first step. The object stays null if the shape could not be made.
    world->Build();
    LUMO_CHECK(object, "CharacterController on '" + Name() + "': it has no shape");
    Transform& transform = GetTransform();
    const glm::vec3 offset = transform.Rotation() * (center * transform.LossyScale());
    glm::vec3 position = transform.Position() + offset;
    const auto& capsule = static_cast<const btConvexShape&>(*shape);
    // A unit normal's y is the cosine of the surface's tilt: a limit of 45 degrees gives about
    // 0.707, so a 30 degree slope (0.866) is ground and a 60 degree one (0.5) is a wall.
    const float groundHeight = std::cos(glm::radians(slopeLimit));
    const btQuaternion upright = btQuaternion::getIdentity();
    glm::vec3 remaining = motion;
    grounded = false;
    for (int slide = 0; slide < MAXIMUM_SLIDES; ++slide) {
        const float length = glm::length(remaining);
        // Also keeps the division by length below away from zero.
        if (length < LEAST_MOTION) break;
        const btTransform from(upright, ToBullet(position));
        const btTransform to(upright, ToBullet(position + remaining));
        SweepResult hit(from.getOrigin(), to.getOrigin(), *object);
        world->world->convexSweepTest(&capsule, from, to, hit);
        if (!hit.hasHit()) {
            position += remaining;
            break;
        }
        // Up to the surface, keeping the skin's gap, then along it with what is left.
        const float free = std::max(0.0f, length * hit.m_closestHitFraction - skinWidth);
        position += remaining * (free / length);
        const glm::vec3 normal = glm::normalize(ToGlm(hit.m_hitNormalWorld));
        if (normal.y >= groundHeight) grounded = true;
        // With length 1, a hit at 0.5 and a skin of 0.02, the capsule advances 0.48 and 0.5 is
        // left to slide.
        remaining *= 1.0f - hit.m_closestHitFraction;
        // Takes out the part going into the surface: (0.5, -0.5, 0) on level ground becomes (0.5,
        // 0, 0).
        remaining -= normal * glm::dot(remaining, normal);
    }
    transform.SetPosition(position - offset);
    object->setWorldTransform(btTransform(upright, ToBullet(position)));
    // Read after SetPosition, so PlaceMovedTransforms finds no new version and leaves the object
    // alone.
    placedVersion = transform.Version();
}

}  // namespace lumo
