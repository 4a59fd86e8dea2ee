/*
 * Ties a collider to the physics world: enabling lists it, disabling or destruction takes it out,
 * and a changed setting does both so that the next Build makes a new shape.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace lumo {

Collider::Collider() = default;

Collider::~Collider() {
    if (world) world->Remove(*this);
}

void Collider::SetTrigger(bool value) {
    trigger = value;
    ShapeChanged();
}

void Collider::SetCenter(glm::vec3 value) {
    center = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (!world) return;
    // Remove clears the world member, so the world is held here for Add.
    PhysicsWorld& in = *world;
    in.Remove(*this);
    in.Add(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* in = PhysicsWorld::Current()) in->Add(*this);
}

void Collider::OnDisable() {
    if (world) world->Remove(*this);
}

}  // namespace lumo
