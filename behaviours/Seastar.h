#pragma once
#include "engine/core/Behaviour.h"

namespace lumo {
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace lumo

// Lets a seastar's jointed arms settle for a while, then freezes the pose they reached into a
// static mesh: the arms stop simulating and the skinned mesh gives way to a plain one.
class Seastar : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Seastar)
public:
    float sleepDelay = 2.0f;                    // seconds of scaled time
    lumo::Rigidbody* physicsObjects = nullptr;  // the root of the simulated arms
    lumo::SkinnedMeshRenderer* skinnedMesh = nullptr;
    bool hideOnComplete = false;

private:
    void Start();
    lumo::Task DelayedSleep();
    void Bake();
};
