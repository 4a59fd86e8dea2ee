#pragma once
#include "engine/core/Behaviour.h"

// Plays one of its children's sounds (each a SoundEvent) now and then while the scene's audio
// is on; the pauses between them run whether it is on or not.
class HiddenSoundMgr : public lumo::Behaviour {
    LUMO_BEHAVIOUR(HiddenSoundMgr)
public:
    float randMin = 15.0f;  // seconds
    float randMax = 25.0f;

private:
    void Start();
    lumo::Task RandomSounds();
};
