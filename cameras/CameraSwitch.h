#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lumo {
class Camera;
}

// Shows the other camera while the screen is touched or the primary button held, and the path
// camera again once nothing has touched it for touchTimeout seconds.
class CameraSwitch : public lumo::Behaviour {
    LUMO_BEHAVIOUR(CameraSwitch)
public:
    lumo::Ref<lumo::Camera> pathCamera;
    lumo::Ref<lumo::Camera> otherCamera;
    float touchTimeout = 5.0f;

    void SwitchToOtherCamera();
    void SwitchToPathCamera();

private:
    void Update();

    bool beenTouched = false;
    float touchTime = 0.0f;  // engine time the time-out counts from
    bool timeSet = false;
};
