#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lumo {
class Camera;
}

// Drag-to-look: a drag begun right of the dead zone (where the controls are) turns the camera,
// left and right for yaw, up and down for pitch within ±80 degrees; the camera keeps the turn
// between drags.
class CameraControl : public lumo::Behaviour {
    LUMO_BEHAVIOUR(CameraControl)
public:
    lumo::Ref<lumo::Camera> mainCamera;
    float dragSpeed = 1.0f;  // degrees per 10 pixels

private:
    void LateUpdate();

    bool dragging = false;
    glm::vec2 startPos{0.0f};
    glm::quat quat{1.0f, 0.0f, 0.0f, 0.0f};
    float pitch = 0.0f;
    float yaw = 0.0f;
    float oldPitch = 0.0f;
    float oldYaw = 0.0f;
    float deadZone = 248.0f;  // pixels from the left
};
