/*
 * Maps a mode index to one of three behaviours. ChangeCameraMode, registered by name in Describe,
 * goes through Enable for all three, so a missing reference fails the check even when its mode is
 * not the one chosen.
 */
#include "cameras/CameraModeSwitch.h"

#include <string_view>
#include <utility>

#include "cameras/CameraControl.h"
#include "cameras/HandyCamPlayer.h"
#include "cameras/LockedCamera.h"
#include "engine/core/Error.h"

namespace {

void Enable(lumo::Behaviour* mode, std::string_view field, bool enabled) {
    LUMO_CHECK(mode, "CameraModeSwitch: no " + std::string(field));
    mode->SetEnabled(enabled);
}

}  // namespace

void CameraModeSwitch::Describe(lumo::BehaviourType& type) {
    type.Message<&CameraModeSwitch::ChangeCameraMode>("ChangeCameraMode");
}

void CameraModeSwitch::ChangeCameraMode(std::int32_t mode) {
    if (mode < 0 || mode > 2) return;
    // The position here is the mode index; mode 0 is the HandyCamPlayer, though its field is
    // called lockedCamera.
    const std::pair<lumo::Behaviour*, std::string_view> modes[] = {
        {lockedCamera.Get(), "lockedCamera"},
        {freeCamera.Get(), "freeCamera"},
        {tessCamera.Get(), "tessCamera"}};
    // Off before on, so the locked view gives the camera back before another mode takes it.
    for (int i = 0; i < 3; ++i)
        if (i != mode) Enable(modes[i].first, modes[i].second, false);
    Enable(modes[mode].first, modes[mode].second, true);
}
