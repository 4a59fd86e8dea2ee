#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace lumo {
class Animator;
}

// Gives a standing gull its idle life: a while after it settles into "idle" it picks one of
// three idle variants (the animator's flags "idle2", "idle3", "idle4"), never the one it picked
// last, once per stay in "idle". Each bird plays at a speed of its own.
class Seagull : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Seagull)
public:
    float minDelay = 5.0f;  // seconds in "idle" before a variant is picked, at least
    float maxDelay = 15.0f;
    float speedVariance = 0.2f;  // the animator's speed is drawn from [1, 1 + this]

    static const int IDLE_STATE_HASH;

    // The first layer's current state is "idle".
    bool inIdle() const;

private:
    void Start();
    void Update();

    lumo::Animator* animator = nullptr;
    float selectTime = 0.0f;   // engine time after which the pending pick is made
    int32_t lastIdle = 0;      // 1 to 3; 0 before the first pick
    bool randPicked = false;   // a wait is scheduled for this stay in "idle"
    bool triggerRand = false;  // a pick is pending
};
