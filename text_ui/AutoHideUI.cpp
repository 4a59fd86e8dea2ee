#include "text_ui/AutoHideUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

void AutoHideUI::Update() {
    if (locked) return;
    // Unscaled: a jump of the time-of-day slider runs the scene's clock up to a hundred times
    // faster for a moment, which would hide the controls the moment the slider is let go.
    currentTime += lumo::Time::UnscaledDeltaTime();
    if (lumo::Input::TouchCount() > 0 || lumo::Input::GetMouseButton(0)) {
        currentTime = 0.0f;
        Show();
    }
    if (currentTime > holdTime) {
        const float t = std::clamp((currentTime - holdTime) / fadeTime, 0.0f, 1.0f);
        toFade->alpha = 1.0f - t;
        if (toFade->alpha <= 0.0f)
            for (lumo::GameObject* object : onHideDisable) object->SetActive(false);
    }
}

void AutoHideUI::LockUpdates(bool newLocked) {
    locked = newLocked;
    if (!locked) return;
    currentTime = 0.0f;
    Show();
}

void AutoHideUI::HoldVisibility(float timeToHold) { currentTime = -timeToHold; }

void AutoHideUI::Show() { toFade->alpha = 1.0f; }
