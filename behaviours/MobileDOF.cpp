/*
 * Places a focus distance linearly between the camera's clip planes and gives it to the fog
 * effect, on start and on each UpdateFocusPoint message.
 */
#include "behaviours/MobileDOF.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/GlobalFog.h"

void MobileDOF::Describe(lumo::BehaviourType& type) {
    type.Message<&MobileDOF::UpdateFocusPoint>("UpdateFocusPoint");
}

void MobileDOF::Start() {
    if (fogController && fogController->IsActiveAndEnabled())
        UpdateFocusPoint(focusPoint);
    else
        SetEnabled(false);
}

void MobileDOF::UpdateFocusPoint(float newFocus) {
    const float nearClip = mainCamera->nearClipPlane;
    const float farClip = mainCamera->farClipPlane;
    // Near 1, far 101 and focus 21 give 1 - 80 / 100 = 0.2.
    float target = 1.0f - (farClip - newFocus) / (farClip - nearClip);
    if (focalLengthInterpSpeed > 0.0f) {
        const float current = fogController->focusPoint;
        // One call closes part of the gap: 0.1 s at speed 2 covers a fifth of it.
        target = current + lumo::Time::DeltaTime() * focalLengthInterpSpeed * (target - current);
    }
    fogController->focusPoint = target;
}
