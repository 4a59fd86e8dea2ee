/*
 * Swaps two cameras on touch and back after a pause. Update polls the input but calls a switch
 * method only when beenTouched flips, so a held touch does not switch again each frame. Both
 * switch methods hide one camera before they show the other.
 */
#include "cameras/CameraSwitch.h"

#include <string_view>

#include "behaviours/CenterSkydome.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

// The camera with its ear and sky dome, whichever of those it has.
void Show(lumo::Camera& camera, bool shown) {
    if (auto* listener = camera.GetComponent<lumo::AudioListener>()) listener->SetEnabled(shown);
    if (auto* sky = camera.GetComponent<CenterSkydome>()) sky->SetEnabled(shown);
    camera.SetEnabled(shown);
}

lumo::Camera& Required(const lumo::Ref<lumo::Camera>& camera, std::string_view field) {
    LUMO_CHECK(camera, "CameraSwitch: no " + std::string(field));
    return *camera;
}

}  // namespace

void CameraSwitch::SwitchToOtherCamera() {
    Show(Required(pathCamera, "pathCamera"), false);
    Show(Required(otherCamera, "otherCamera"), true);
}

void CameraSwitch::SwitchToPathCamera() {
    Show(Required(otherCamera, "otherCamera"), false);
    Show(Required(pathCamera, "pathCamera"), true);
}

void CameraSwitch::Update() {
    const auto now = static_cast<float>(lumo::Time::TimeSinceStart());
    if (lumo::Input::TouchCount() > 0 || lumo::Input::GetMouseButton(0)) {
        // A new touch during the count leaves timeSet true, so the count then runs from the last
        // touched frame.
        touchTime = now;
        if (!beenTouched) {
            timeSet = false;
            beenTouched = true;
            SwitchToOtherCamera();
        }
        return;
    }
    if (!beenTouched) return;
    // The first untouched frame restarts the count: at 12 s with a touchTimeout of 5, the path
    // camera returns on the first frame after 17 s.
    if (!timeSet) {
        touchTime = now;
        timeSet = true;
    }
    if (now > touchTime + touchTimeout) {
        beenTouched = false;
        SwitchToPathCamera();
    }
}
