#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CameraControl;
class HandyCamPlayer;
class LockedCamera;

// The demo's three camera modes, one enabled at a time: 0 the recorded hand-held flight, 1
// drag-to-look, 2 the locked view. The mode selector calls ChangeCameraMode by name with the
// index of its entry; any other index changes nothing.
class CameraModeSwitch : public lumo::Behaviour {
    LUMO_BEHAVIOUR(CameraModeSwitch)
public:
    lumo::Ref<HandyCamPlayer> lockedCamera;
    lumo::Ref<CameraControl> freeCamera;
    lumo::Ref<LockedCamera> tessCamera;

    void ChangeCameraMode(std::int32_t mode);

private:
    static void Describe(lumo::BehaviourType& type);
};
