/*
 * Turns mainCamera by a left-button drag: a press right of deadZone stores the pointer and the
 * current angles, later frames compute pitch and yaw from that start and not from the previous
 * frame, and quat is written to the camera on every update, dragging or not.
 */
#include "cameras/CameraControl.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void CameraControl::LateUpdate() {
    using lumo::Input;
    const glm::vec2 pointer = Input::MousePosition();
    if (Input::GetMouseButtonDown(0) && pointer.x > deadZone) {
        startPos = pointer;
        dragging = true;
        const glm::vec3 angles = lumo::Transform::ToEulerDegrees(quat);
        // Maps 350 degrees to -10; otherwise the clamp below would throw a slightly negative pitch
        // to 80.
        oldPitch = angles.x >= 180.0f ? angles.x - 360.0f : angles.x;
        oldYaw = angles.y;
    }
    if (Input::GetMouseButtonUp(0)) {
        dragging = false;
    } else if (dragging) {
        yaw = oldYaw - dragSpeed * ((pointer.x - startPos.x) * 0.1f);
        pitch = std::clamp(oldPitch + dragSpeed * ((pointer.y - startPos.y) * 0.1f), -80.0f, 80.0f);
        quat = lumo::Transform::FromEulerDegrees({pitch, yaw, 0.0f});
    }
    LUMO_CHECK(mainCamera, "CameraControl '" + Name() + "': no mainCamera to turn");
    mainCamera->GetTransform().SetRotation(quat);
}
