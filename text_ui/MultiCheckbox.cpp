/*
 * Keeps one mode number, reduces it to a remainder of two and pushes it out to the icons, sliders
 * and camera switch. Both message handlers funnel into ApplyMode, which stores the mode before
 * acting on it.
 */
#include "text_ui/MultiCheckbox.h"

#include "behaviours/TimeOfDay.h"
#include "cameras/CameraModeSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationBinding.h"
#include "engine/ui/Image.h"
#include "text_ui/AutoHideUI.h"

void MultiCheckbox::Describe(lumo::BehaviourType& type) {
    type.Message<&MultiCheckbox::start>("start").Message<&MultiCheckbox::boxUpdated>("boxUpdated");
}

// Applies the configured mode without flipping it: 3 becomes 1.
void MultiCheckbox::start() { ApplyMode(camMode % 2); }

void MultiCheckbox::boxUpdated(bool) {
    // Wraps as the scene's integers do, rather than overflowing at the largest mode.
    const auto next = static_cast<int32_t>(static_cast<uint32_t>(camMode) + 1u);
    // From 1, next is 2 and the remainder 0.
    ApplyMode(next % 2);
}

void MultiCheckbox::ApplyMode(int32_t mode) {
    camMode = mode;
    // A mode of -1, as start makes from -3, leaves the widgets alone yet still reaches the camera
    // call.
    if (camMode == 0 || camMode == 1) {
        lockImage->SetEnabled(camMode == 0);
        unlockImage->SetEnabled(camMode == 1);
        tessImage->SetEnabled(false);
        uiVisibility->LockUpdates(false);
        timeOfDayControl->Unlock();
        timeOfDaySlider->SetActive(true);
        tessLevelSlider->SetActive(false);
    }
    const lumo::OperationBinding changeCameraMode(*cameraChanger, "ChangeCameraMode",
                                                  lumo::ArgumentKind::Int,
                                                  "MultiCheckbox '" + Name() + "'.cameraChanger");
    changeCameraMode.Call(camMode);
}
