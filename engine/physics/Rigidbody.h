#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

class btCompoundShape;
class btRigidBody;

namespace lumo {

class Collider;
class PhysicsWorld;

// A body the world moves: its shape is the solid colliders of its object, its pose is the
// object's and is written back to the transform after every step. A kinematic body follows its
// transform instead and pushes dynamic bodies aside. Moving the transform of a dynamic body by
// hand places the body there. A body is simulated while it is enabled in a physics world.
class Rigidbody final : public Behaviour {
    LUMO_ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass; }
    // Kilograms, more than 0.
    void SetMass(float kilograms);
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);

    // World units per second; angular in radians per second about each world axis.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 value);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 value);

    // A body at rest for a while sleeps until something touches it or it is woken.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

private:
    friend class PhysicsWorld;
    void OnEnable();
    void OnDisable();

    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;  // the solid colliders of its object, once placed
    std::uint32_t writtenVersion = 0;  // the transform's version after the last write-back
    int depth = 0;                     // in the hierarchy: parents write back before children
    float mass = 1.0f;
    bool kinematic = false;
    bool needsBuild = true;
    bool inWorld = false;
};

}  // namespace lumo
