#pragma once
#include "engine/core/Behaviour.h"

namespace lumo {
class Transform;
}

// Plays the loop of its object's audio source while carrying the object round a vertical axis
// through a centre, so that the sound circles the listener's world.
class AudioSourceRotator : public lumo::Behaviour {
    LUMO_BEHAVIOUR(AudioSourceRotator)
public:
    float speed = 10.0f;  // degrees per second
    lumo::Transform* rotationCenter = nullptr;
    float audioPlaybackOffset = 0.0f;  // seconds into the clip

private:
    void Start();
    void Update();
};
