#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/gfx/Handle.h"
#include "engine/gfx/RenderTargetRef.h"

namespace lumo {
class GameObject;
class Light;
class MeshRenderer;
class ReflectionProbe;
namespace gfx {
class ReadableTexture;
}
}  // namespace lumo

// Drives the lighting mood from one number, the time of day as a fraction of a day (0.25 six in
// the morning, 0.5 noon): the sun's pitch and colour, the cloud tint, the fog and the reflection
// cubemap a probe shows. It sits on the sky-sampling camera, whose first pixel becomes the fog
// colour.
class TimeOfDay : public lumo::Behaviour {
    LUMO_BEHAVIOUR(TimeOfDay)
public:
    float currentTime = 0.0f;
    float earliestTime = 0.25f;  // the sun's pitch is 0 degrees here
    float latestTime = 0.75f;    // and 180 degrees here
    lumo::Light* sunLight = nullptr;
    // Gradients from the earliest time (left) to the latest; their middle row is read.
    const lumo::gfx::ReadableTexture* sunColors = nullptr;
    lumo::MeshRenderer* clouds = nullptr;  // its shared material's "_TintColor" is driven
    const lumo::gfx::ReadableTexture* cloudColors = nullptr;
    // Baked cubes from the earliest time to the latest; not owned.
    std::vector<lumo::gfx::TextureHandle> reflectionCubeMaps;
    lumo::ReflectionProbe* reflectionProbe = nullptr;
    lumo::GameObject* GlobalFogGo = nullptr;  // gets the two fog messages
    float startDelay = 5.0f;                  // seconds of scaled time

    // A slider fraction 0..1 across the time range.
    void UpdateFromSlider(float newTime);
    // Pins the time to noon until Unlock, which brings back the time it had.
    void Lock();
    void Unlock();

private:
    static void Describe(lumo::BehaviourType& type);
    void Start();
    void Update();
    lumo::Task DelayedStart();

    void UpdateInternal(float newTime);
    void UpdateTOD();
    void AdjustFogHeight();
    void AdjustSunAngle();
    void AdjustFogColor();
    void AdjustSunColor();
    void AdjustCloudColor();
    void AdjustReflectionProbe();
    // Position in the time range: 0 at the earliest time, 1 at the latest.
    float RangeFraction() const;

    glm::vec3 initialCamRotation{0.0f};  // the sun's Euler angles before the first frame
    lumo::gfx::RenderTargetRef skySampler;
    int lastReflectionIndex = 0;
    float idleTimeLapsed = 0.0f;  // unscaled seconds since the last slider input
    bool forward = true;          // the automatic advance runs towards latestTime
    bool locked = false;
    float lockedTime = 0.0f;
};
