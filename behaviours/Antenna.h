#pragma once
#include "engine/core/Behaviour.h"

// Spins its object about its own vertical axis, one turn a second of scaled time.
class Antenna : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Antenna)
private:
    void Update();
};
