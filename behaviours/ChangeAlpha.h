#pragma once
#include "engine/core/Behaviour.h"

// Fades the sprite on its own object in and out again while the lens flares of the camera
// "_Camera_forPath" are paused: a glare that scene events start by name ("OnChangeAlpha").
class ChangeAlpha : public lumo::Behaviour {
    LUMO_BEHAVIOUR(ChangeAlpha)

    static void Describe(lumo::BehaviourType& type);
    void OnChangeAlpha();
    lumo::Task Fade();
};
