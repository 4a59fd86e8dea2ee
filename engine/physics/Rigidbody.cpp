/*
 * Owns a Bullet rigid body and enters it in the current PhysicsWorld while enabled. Velocity and
 * sleep calls go straight to the Bullet body, which exists from construction, so they also work
 * outside a world. Mass and kinematic changes are only stored and flagged here, for the world to
 * build in later.
 */
#include "engine/physics/Rigidbody.h"

#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Error.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace lumo {

using physics_math::ToBullet;
using physics_math::ToGlm;

Rigidbody::Rigidbody() : shape(std::make_unique<btCompoundShape>()) {
    // The class declares the shape before the body, so the shape outlives the body that points to
    // it.
    body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape.get()));
}

Rigidbody::~Rigidbody() {
    if (world) world->Remove(*this);
}

void Rigidbody::SetMass(float kilograms) {
    // NaN fails this comparison too. Bullet would take a mass of 0 as a static body.
    LUMO_CHECK(kilograms > 0.0f, "Rigidbody on '" + Name() + "': mass must be positive (got " +
                                     std::to_string(kilograms) + ")");
    mass = kilograms;
    needsBuild = true;
    if (world) world->MarkChanged();
}

void Rigidbody::SetKinematic(bool value) {
    kinematic = value;
    needsBuild = true;
    if (world) world->MarkChanged();
}

glm::vec3 Rigidbody::Velocity() const { return ToGlm(body->getLinearVelocity()); }

void Rigidbody::SetVelocity(glm::vec3 value) {
    body->setLinearVelocity(ToBullet(value));
    // Setting a velocity does not by itself wake a sleeping Bullet body.
    body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const { return ToGlm(body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
    body->setAngularVelocity(ToBullet(value));
    body->activate(true);
}

bool Rigidbody::IsSleeping() const { return body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (kinematic) return;  // kinematic bodies never sleep
    // Cleared so that a later wake-up does not resume the old motion.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { body->activate(true); }

void Rigidbody::OnEnable() {
    if (PhysicsWorld* in = PhysicsWorld::Current()) in->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world) world->Remove(*this);
}

}  // namespace lumo
