#pragma once
#include "engine/core/Behaviour.h"

namespace lumo {
class Camera;
class GlobalFog;
}  // namespace lumo

// Turns a focus distance into the normalised focus point of the screen-space fog effect, whose
// depth-of-field blur keeps that depth sharp.
class MobileDOF : public lumo::Behaviour {
    LUMO_BEHAVIOUR(MobileDOF)
public:
    lumo::Camera* mainCamera = nullptr;
    float focusPoint = 20.0f;             // scene units
    float focalLengthInterpSpeed = 0.0f;  // per second; 0: no smoothing
    lumo::GlobalFog* fogController = nullptr;

    void UpdateFocusPoint(float newFocus);

private:
    static void Describe(lumo::BehaviourType& type);
    void Start();
};
