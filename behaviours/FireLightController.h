#pragma once
#include "engine/core/Behaviour.h"

namespace lumo {
class Light;
}

// Makes a fire's light flicker: every frame its range chases a new random range between a
// quarter and one and a half times the range it was created with.
class FireLightController : public lumo::Behaviour {
    LUMO_BEHAVIOUR(FireLightController)
private:
    void Awake();
    void Update();

    float mStartRange = 0.0f;
    lumo::Light* mLight = nullptr;
};
