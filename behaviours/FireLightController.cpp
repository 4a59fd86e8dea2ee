/*
 * Notes the light's range once in Awake, then moves the current range part of the way to a fresh
 * random target on each update. Without a light it switches itself off.
 */
#include "behaviours/FireLightController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

void FireLightController::Awake() {
    mLight = GetComponent<lumo::Light>();
    if (!mLight) {
        lumo::Log::Error("Light component not found!");
        SetEnabled(false);
        return;
    }
    mStartRange = mLight->range;
}

void FireLightController::Update() {
    const float target = lumo::Random::Range(0.25f * mStartRange, 1.5f * mStartRange);
    const float current = mLight->range;
    // At 60 frames a second the factor is about 0.067; the cap at 1 stops a frame longer than 0.25
    // s from overshooting the target.
    mLight->range = current + (target - current) * std::min(4.0f * lumo::Time::DeltaTime(), 1.0f);
}
