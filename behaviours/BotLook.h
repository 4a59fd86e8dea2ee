#pragma once
#include "engine/core/Behaviour.h"

namespace lumo {
class Animator;
}

// The survey robot's look: once startled it stays startled (the animator's "StartledBOT").
class BotLook : public lumo::Behaviour {
    LUMO_BEHAVIOUR(BotLook)
public:
    // For scene events; half a second later the robot is startled for good.
    void TransitionToStartled();

protected:
    lumo::Animator* animator = nullptr;

private:
    static void Describe(lumo::BehaviourType& type);
    void Start();
    lumo::Task Startle();
};
