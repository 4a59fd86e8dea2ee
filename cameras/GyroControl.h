#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

// Turns its object with the device: the gyroscope's attitude, taken from a device held upright
// to a camera looking ahead. While it runs the screen keeps the orientation it had, so the view
// does not rotate under the viewer's hands.
class GyroControl : public lumo::Behaviour {
    LUMO_BEHAVIOUR(GyroControl)
public:
    void EnableSensors();
    void DisableSensors();

private:
    void Start();
    void Update();
    void OnDisable();

    glm::quat startRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
};
