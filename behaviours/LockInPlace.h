#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lumo {
class Transform;
}

// Keeps its object at its anchor's world position every frame; its orientation stays its own.
class LockInPlace : public lumo::Behaviour {
    LUMO_BEHAVIOUR(LockInPlace)
public:
    lumo::Ref<lumo::Transform> anchorPoint;  // none: the object stays where it is

private:
    void Update();
};
