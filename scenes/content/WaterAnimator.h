#pragma once
#include "engine/core/Behaviour.h"

// Drives the Water shader's waves: each frame it sets the material of the renderer on its
// object to the time since the scene loaded (_WaveTime), so the normal maps scroll.
class WaterAnimator : public lumo::Behaviour {
    LUMO_BEHAVIOUR(WaterAnimator)
public:
    void Update();
};
