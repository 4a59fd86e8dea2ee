#pragma once
#include "engine/core/Behaviour.h"

namespace lumo {
class Transform;
}

// Keeps the sky dome centred on its own object (the camera it follows), so the sky's horizon
// and clouds never come nearer.
class CenterSkydome : public lumo::Behaviour {
    LUMO_BEHAVIOUR(CenterSkydome)
public:
    lumo::Transform* skyDome = nullptr;

private:
    void Update();
};
