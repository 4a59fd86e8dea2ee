#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace lumo {

// An upright capsule moved by hand: Move goes as far as the way is free, then slides along
// what it hit. It pushes dynamic bodies, enters triggers, and falls only when moved down.
class CharacterController final : public Collider {
    LUMO_ENGINE_COMPONENT(CharacterController)
public:
    float Radius() const { return radius; }
    float Height() const { return height; }
    void SetSize(float radiusValue, float heightValue);
    // Surfaces steeper than this (degrees from level) are walls, not ground.
    float slopeLimit = 45.0f;
    // The gap kept to what it touches.
    float skinWidth = 0.02f;

    // World units, not scaled by time. An error unless enabled in a physics world.
    void Move(glm::vec3 motion);
    // The last Move ended on ground.
    bool IsGrounded() const { return grounded; }

private:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    float radius = 0.5f;
    float height = 2.0f;
    bool grounded = false;
};

}  // namespace lumo
