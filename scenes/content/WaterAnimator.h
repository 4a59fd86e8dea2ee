#pragma once
#include "engine/core/Behaviour.h"

// Drives the Water shader's waves: after each update it sets the material of the renderer on its
// object to the virtual clock's time since the scene loaded (_WaveTime), so the normal maps
// scroll, tile by tile in the off-screen phase too.
class WaterAnimator : public lumo::Behaviour {
    LUMO_BEHAVIOUR(WaterAnimator)

private:
    void LateUpdate();
};
