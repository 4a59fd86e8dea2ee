#pragma once
#include "engine/core/Behaviour.h"

namespace lumo {
class AudioSource;
}

// Starts the two distant-wave loops, the left one 1.25 s in, so that the two sides never break
// together.
class AudioController : public lumo::Behaviour {
    LUMO_BEHAVIOUR(AudioController)

    void Start();

    lumo::AudioSource* distantWavesRightAudioSource = nullptr;
    lumo::AudioSource* distantWavesLeftAudioSource = nullptr;
};
