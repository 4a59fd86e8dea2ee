/*
 * Flies a second camera and swaps it with the main one. Start requires the character controller
 * and copies the main camera's pose; Update then handles the toggle, the movement and the turn in
 * that order, so a frame moves along the heading the previous one left. isFlying gates only the
 * movement: the turn and its sample buffer run in both states.
 */
#include "cameras/FlyingCam.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"

namespace {

void EnableIfPresent(lumo::Behaviour* behaviour, bool enabled) {
    if (behaviour) behaviour->SetEnabled(enabled);
}

}  // namespace

void FlyingCam::Start() {
    lumo::GameObject& self = GetGameObject();
    // GetSmoothedInput adds a sample before it trims, so a length of 10 briefly holds 11; the
    // reserve spares a reallocation there.
    inputBuffer.reserve(maxBufferLength + 1);
    EnableIfPresent(self.GetComponent<lumo::AudioListener>(), false);
    self.SetName("_Flying Cam");
    ctrl = self.GetComponent<lumo::CharacterController>();
    LUMO_CHECK(ctrl, "FlyingCam '_Flying Cam': its object has no CharacterController");
    fpsCam = lumo::GameObject::FindWithTag(lumo::Camera::MAIN_CAMERA_TAG);
    if (!fpsCam) {
        lumo::Log::Info("cannot find fps cam");
        return;
    }
    lumo::Log::Info("found fps cam");
    GetTransform().SetPosition(fpsCam->GetTransform().Position());
    GetTransform().SetRotation(fpsCam->GetTransform().Rotation());
}

void FlyingCam::Update() {
    using lumo::Input;
    using lumo::KeyCode;
    if (fpsCam && Input::GetKeyDown(KeyCode::C)) Toggle();
    if (isFlying) {
        lumo::Transform& self = GetTransform();
        glm::vec3 motion(0.0f);
        if (Input::GetKey(KeyCode::W)) motion += self.Forward();
        if (Input::GetKey(KeyCode::S)) motion -= self.Forward();
        if (Input::GetKey(KeyCode::A)) motion -= self.Right();
        if (Input::GetKey(KeyCode::D)) motion += self.Right();
        // Opposite keys cancel to zero, and then the controller is not called.
        if (motion != glm::vec3(0.0f)) ctrl->Move(flyingSpeed * motion);
    }
    const glm::vec2 turn = GetSmoothedInput();
    rotationY = std::clamp(rotationY + turn.y, minimumY, maximumY);
    // Yaw is read back and added to, while pitch is rebuilt from the clamped rotationY: 58 plus a
    // turn of 5 stops at 60 and gives a pitch of -60.
    GetTransform().SetLocalEulerAngles(
        {-rotationY, GetTransform().LocalEulerAngles().y + turn.x, 0.0f});
}

// The main camera's object goes quiet with its parent (the rig that holds it); a main camera
// without a parent has no rig to switch and stays as it is.
void FlyingCam::Toggle() {
    lumo::GameObject& self = GetGameObject();
    lumo::Transform& main = fpsCam->GetTransform();
    if (!isFlying) {
        GetTransform().SetPosition(main.Position());
        GetTransform().LookAt(main.Position() + 100.0f * main.Forward());
    }
    // Until the flip at the end isFlying is the old state, so !isFlying is this camera's new state
    // and isFlying the main one's.
    EnableIfPresent(self.GetComponent<lumo::Camera>(), !isFlying);
    EnableIfPresent(self.GetComponent<lumo::AudioListener>(), !isFlying);
    EnableIfPresent(fpsCam->GetComponent<lumo::AudioListener>(), isFlying);
    if (lumo::Transform* rig = main.Parent()) rig->GetGameObject().SetActive(isFlying);
    isFlying = !isFlying;
}

glm::vec2 FlyingCam::GetSmoothedInput() {
    const glm::vec2 sample(lumo::Input::GetAxisRaw("Mouse X"), lumo::Input::GetAxisRaw("Mouse Y"));
    inputBuffer.push_back(sample);
    while (inputBuffer.size() > static_cast<std::size_t>(maxBufferLength))
        inputBuffer.erase(inputBuffer.begin());
    glm::vec2 sum(0.0f);
    float weight = 1.0f;
    for (auto newest = inputBuffer.rbegin(); newest != inputBuffer.rend(); ++newest) {
        sum += weight * *newest;
        weight *= sampleWeight;
    }
    // Divides by the sample count, not by the sum of the weights: ten samples of 1 sum to about 2,
    // give 0.2, and 3 after a sensitivity of 15.
    return sum / static_cast<float>(inputBuffer.size()) * mouseSensitivity;
}
