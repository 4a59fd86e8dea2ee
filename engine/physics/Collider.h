#pragma once
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

class btCollisionObject;
class btCollisionShape;

namespace lumo {

class PhysicsWorld;
class Rigidbody;

// A shape on an object. A solid collider becomes part of its object's rigid body, or stands
// still in the world when the object has none. A trigger collides with nothing: it follows its
// object and calls OnTriggerEnter on the behaviours of both objects when a body or a character
// enters it. The shape takes the object's scale when the collider is enabled.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    // Where the shape sits, in the object's space.
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 value);
    // The rigid body this collider is part of, once the world has placed it.
    Rigidbody* AttachedRigidbody() const { return body; }

protected:
    Collider();
    // The shape at the object's scale, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const = 0;
    // The world makes the shape again (a size changed).
    void ShapeChanged();
    void OnEnable();
    void OnDisable();

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    PhysicsWorld* world = nullptr;
    Rigidbody* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // A collider standing alone (static, a trigger, a character) has its own collision object.
    std::unique_ptr<btCollisionObject> object;
    std::uint32_t placedVersion = 0;
    glm::vec3 center{0.0f};
    bool trigger = false;
};

}  // namespace lumo
