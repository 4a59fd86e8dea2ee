/*
 * Registers joints with the physics world and makes the Bullet constraint for each kind. The world
 * decides when: once both bodies are in it, it works out one frame per body at the same place and
 * hands them to MakeConstraint. The kinds differ only in how they use those frames and limits.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Error.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace lumo {

Joint::Joint() = default;

Joint::~Joint() {
    if (world) world->Remove(*this);
}

void Joint::SetConnectedBody(Rigidbody* other) {
    // Null passes, as it means a fixed point of the world.
    LUMO_CHECK(!other || other != GetComponent<Rigidbody>(), std::string(Type().Name()) + " on '" +
                                                                 Name() + "': cannot join body '" +
                                                                 Name() + "' to itself");
    connected = other;
    if (world) {
        // Remove drops the old constraint and clears the world member; the next Build joins the
        // bodies as they stand then, not as they stood before.
        PhysicsWorld& in = *world;
        in.Remove(*this);
        in.Add(*this);
    }
}

void Joint::OnEnable() {
    if (PhysicsWorld* in = PhysicsWorld::Current()) in->Add(*this);
}

void Joint::OnDisable() {
    if (world) world->Remove(*this);
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& ownBody,
                                                              btRigidBody& other,
                                                              const btTransform& ownFrame,
                                                              const btTransform& otherFrame) const {
    // Bullet's hinge turns about the frame's z axis: turn the frames so that z is the axis.
    const btTransform zToX(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    auto hinge =
        std::make_unique<btHingeConstraint>(ownBody, other, ownFrame * zToX, otherFrame * zToX);
    // Without a limit Bullet's hinge turns freely. The fields are read only here, so a later
    // change waits until the constraint is made again.
    if (useLimits) hinge->setLimit(btRadians(minAngle), btRadians(maxAngle));
    return hinge;
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::MakeConstraint(
    btRigidBody& ownBody, btRigidBody& other, const btTransform& ownFrame,
    const btTransform& otherFrame) const {
    auto cone = std::make_unique<btConeTwistConstraint>(ownBody, other, ownFrame, otherFrame);
    // Bullet's cone twists about the frame's x axis, already the joint's axis, so these frames
    // need no turn.
    cone->setLimit(btRadians(swingSpan1), btRadians(swingSpan2), btRadians(twistSpan));
    return cone;
}

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& ownBody,
                                                              btRigidBody& other,
                                                              const btTransform& ownFrame,
                                                              const btTransform& otherFrame) const {
    return std::make_unique<btFixedConstraint>(ownBody, other, ownFrame, otherFrame);
}

}  // namespace lumo
