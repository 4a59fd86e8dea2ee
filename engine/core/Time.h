#pragma once
#include <cstdint>

namespace lumo {

// Written by the frame loop only.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double sceneLoadTime = 0.0;
    double fixedTime = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// The engine's frame clocks, as the frame loop last set them. Scaled time follows the global
// time scale; unscaled time follows the injected frame clock.
class Time {
public:
    // Scaled duration of the current frame; inside a fixed update, the fixed interval.
    static float DeltaTime() { return state.inFixedStep ? FixedDeltaTime() : state.deltaTime; }
    static float UnscaledDeltaTime() { return state.unscaledDeltaTime; }
    static float TimeScale() { return state.timeScale; }
    static void SetTimeScale(float scale);
    static float FixedDeltaTime() { return state.fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);

    // Scaled time since the engine started, and since the active scene was loaded.
    static double TimeSinceStart() { return state.time; }
    static double TimeSinceSceneLoad() { return state.time - state.sceneLoadTime; }
    // Unscaled time since the engine started.
    static double RealtimeSinceStart() { return state.unscaledTime; }
    static uint64_t FrameCount() { return state.frameCount; }

    // The frame loop caps the scaled time one frame may add to the fixed-step backlog.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

private:
    friend class Engine;
    static inline TimeState state;
};

}  // namespace lumo
