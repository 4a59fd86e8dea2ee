#pragma once
#include "engine/core/Behaviour.h"

namespace lumo {
class Animator;
}

// The boat pilot's look: each startle raises the animator's "Startled" for one frame, which
// sets off the startled state once.
class PilotLook : public lumo::Behaviour {
    LUMO_BEHAVIOUR(PilotLook)
public:
    // For scene events; the flag rises half a second later.
    void TransitionToStartled();

protected:
    lumo::Animator* animator = nullptr;

private:
    static void Describe(lumo::BehaviourType& type);
    void Start();
    lumo::Task Startle();
};
