#pragma once
#include "engine/core/Behaviour.h"

// Quits the application while the Escape key is held.
class QuitOnEsc : public lumo::Behaviour {
    LUMO_BEHAVIOUR(QuitOnEsc)

    void Update();
};
