/*
 * Each getter returns the stored value in manual mode and the engine's otherwise.
 */
#include "scene_benchmark/NTime.h"

#include "engine/core/Time.h"

float NTime::time() {
    return isManualTick ? _time : static_cast<float>(lumo::Time::TimeSinceStart());
}

float NTime::deltaTime() { return isManualTick ? _deltaTime : lumo::Time::DeltaTime(); }

float NTime::timeSinceLevelLoad() {
    return isManualTick ? _timeSinceLevelLoad
                        : static_cast<float>(lumo::Time::TimeSinceSceneLoad());
}

int32_t NTime::frameCount() {
    return isManualTick ? _frameCount : static_cast<int32_t>(lumo::Time::FrameCount());
}

// Builds on the getters, so a tick in manual mode continues from the last stored value, and one
// outside it starts from the engine's clock.
void NTime::ManualTick(float deltaTime) {
    _deltaTime = deltaTime;
    _time = time() + deltaTime;
    _timeSinceLevelLoad = timeSinceLevelLoad() + deltaTime;
    _frameCount = frameCount() + 1;
}
