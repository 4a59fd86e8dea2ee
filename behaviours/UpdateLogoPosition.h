#pragma once
#include "engine/core/Behaviour.h"

// Puts the suite's logo "KestrumLogo" 60 pixels in from the screen's right edge and 60 up from
// its bottom edge (its pivot, from a centred anchor), for the screen the scene starts on.
class UpdateLogoPosition : public lumo::Behaviour {
    LUMO_BEHAVIOUR(UpdateLogoPosition)

    void Start();
};
