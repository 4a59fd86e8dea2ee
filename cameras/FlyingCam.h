#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lumo {
class CharacterController;
}

// A keyboard-and-mouse flying camera on its own object: C takes over from the main camera at
// its pose and gives it back; W, A, S, D fly through a character controller, so the flight stops
// at what it collides with; the smoothed pointer movement turns and pitches it.
class FlyingCam : public lumo::Behaviour {
    LUMO_BEHAVIOUR(FlyingCam)
public:
    glm::vec2 mouseSensitivity{15.0f, 15.0f};
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float flyingSpeed = 0.5f;  // per frame, not scaled by time

    // Takes this frame's pointer movement as the newest sample; the mean of the samples kept,
    // each weighted half the next newer one's, scaled by the sensitivity.
    glm::vec2 GetSmoothedInput();

private:
    void Start();
    void Update();
    void Toggle();

    bool isFlying = false;
    lumo::Ref<lumo::GameObject> fpsCam;  // none: C does nothing
    lumo::Ref<lumo::CharacterController> ctrl;
    std::int32_t maxBufferLength = 10;
    std::vector<glm::vec2> inputBuffer;  // oldest first; room for one more is kept from start
    float sampleWeight = 0.5f;
    float rotationY = 0.0f;
};
