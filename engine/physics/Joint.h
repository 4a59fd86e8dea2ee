#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace lumo {

class PhysicsWorld;
class Rigidbody;

// Holds its object's rigid body to another one, or to a fixed point of the world, at the
// anchor (in this object's space) about the axis (also in this object's space). The joint
// keeps the two bodies as they stood when it was built, on enabling. Bones of an articulated
// rig are objects with a body and joints; their transforms are what a skinned mesh follows.
class Joint : public Behaviour {
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connected; }
    // Null: a fixed point of the world. The object's own body is an error.
    void SetConnectedBody(Rigidbody* other);

    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};

protected:
    Joint();
    // The constraint between the two bodies; each frame's x axis is the joint's axis.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(
        btRigidBody& own, btRigidBody& other, const btTransform& ownFrame,
        const btTransform& otherFrame) const = 0;
    void OnEnable();
    void OnDisable();

private:
    friend class PhysicsWorld;
    PhysicsWorld* world = nullptr;
    Rigidbody* connected = nullptr;
    Rigidbody* own = nullptr;  // while built
    std::unique_ptr<btTypedConstraint> constraint;
};

// Turns about the axis only, within [minAngle, maxAngle] degrees when limited.
class HingeJoint final : public Joint {
    LUMO_ENGINE_COMPONENT(HingeJoint)
public:
    bool useLimits = false;
    float minAngle = -45.0f;
    float maxAngle = 45.0f;

private:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                      const btTransform& ownFrame,
                                                      const btTransform& otherFrame) const override;
};

// A shoulder: the axis swings within a cone (degrees each way about the two other axes) and
// twists about itself within twistSpan degrees.
class ConeTwistJoint final : public Joint {
    LUMO_ENGINE_COMPONENT(ConeTwistJoint)
public:
    float swingSpan1 = 45.0f;
    float swingSpan2 = 45.0f;
    float twistSpan = 20.0f;

private:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                      const btTransform& ownFrame,
                                                      const btTransform& otherFrame) const override;
};

// Welds the two bodies as they stand.
class FixedJoint final : public Joint {
    LUMO_ENGINE_COMPONENT(FixedJoint)
private:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                      const btTransform& ownFrame,
                                                      const btTransform& otherFrame) const override;
};

}  // namespace lumo
