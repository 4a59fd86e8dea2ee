#pragma once
#include "engine/core/Behaviour.h"

// A sound the scene's glowing surfaces answer: plays its object's audio source and tells every
// active SoundResponse where it sounded.
class SoundEvent : public lumo::Behaviour {
    LUMO_BEHAVIOUR(SoundEvent)
public:
    void MakeSoundEvent();

private:
    static void Describe(lumo::BehaviourType& type);
};
