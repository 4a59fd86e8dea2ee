#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lumo {
class Camera;
class Transform;
}  // namespace lumo

// While enabled, holds the camera at a fixed pose; disabled, gives it back the pose it had.
class LockedCamera : public lumo::Behaviour {
    LUMO_BEHAVIOUR(LockedCamera)
public:
    lumo::Ref<lumo::Camera> mainCamera;
    lumo::Ref<lumo::Transform> lockedView;

private:
    void OnEnable();
    void OnDisable();

    glm::vec3 startPos{0.0f};
    glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
};
