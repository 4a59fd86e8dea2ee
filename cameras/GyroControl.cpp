/*
 * Drives the object's rotation from the gyroscope. Start switches the sensor on and pins the
 * screen orientation; OnDisable undoes both.
 */
#include "cameras/GyroControl.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void GyroControl::EnableSensors() {
    lumo::Input::SetGyroEnabled(true);
    lumo::Screen::SetOrientation(lumo::Screen::CurrentOrientation());
}

void GyroControl::DisableSensors() {
    lumo::Input::SetGyroEnabled(false);
    lumo::Screen::SetOrientation(lumo::ScreenOrientation::AutoRotation);
}

void GyroControl::Start() { EnableSensors(); }

void GyroControl::OnDisable() { DisableSensors(); }

void GyroControl::Update() {
    // The order of the product matters: on the left, startRotation turns the attitude about the
    // outer x axis, not the device's own.
    const glm::vec3 e =
        lumo::Transform::ToEulerDegrees(startRotation * lumo::Input::GyroAttitude());
    GetTransform().SetRotation(lumo::Transform::FromEulerDegrees({-e.x, -e.y, e.z}));
}
