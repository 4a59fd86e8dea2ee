#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

class AutoHideUI;
class CameraModeSwitch;
class TimeOfDay;
namespace lumo {
class GameObject;
namespace ui {
class Image;
}
}  // namespace lumo

// The demo's camera-mode toggle: each change flips between the recorded camera (0) and the
// free one (1), shows that mode's icon, brings back the time-of-day slider and hands the mode
// to the camera-mode switch.
class MultiCheckbox : public lumo::Behaviour {
    LUMO_BEHAVIOUR(MultiCheckbox)
public:
    lumo::ui::Image* lockImage = nullptr;
    lumo::ui::Image* unlockImage = nullptr;
    lumo::ui::Image* tessImage = nullptr;
    // Its ChangeCameraMode(int) is called by name, as the mode selector calls it.
    CameraModeSwitch* cameraChanger = nullptr;
    AutoHideUI* uiVisibility = nullptr;
    TimeOfDay* timeOfDayControl = nullptr;
    lumo::GameObject* timeOfDaySlider = nullptr;
    lumo::GameObject* tessLevelSlider = nullptr;
    int32_t camMode = 0;  // 0 the recorded camera, 1 the free camera

    // Neither is called by the engine or the module; the scene binds them. The toggle's value
    // is ignored: every change is a flip.
    void start();
    void boxUpdated(bool toggleValue);

private:
    static void Describe(lumo::BehaviourType& type);
    // A remainder keeps the dividend's sign: a negative mode gives 0 or -1.
    void ApplyMode(int32_t mode);
};
