#include "behaviours/TimeOfDay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ReadableTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"

namespace {

constexpr float IDLE_SECONDS_BEFORE_SWEEP = 10.0f;
constexpr float SWEEP_SHARE_PER_SECOND = 0.01f;  // of the range: a sweep takes 100 s
constexpr float TIME_SCALE_PER_DAY_MOVED = 10000.0f;
constexpr float MAX_TIME_SCALE = 100.0f;
constexpr float TIME_SCALE_DECAY_PER_SECOND = 4.0f;
constexpr float NOON = 0.5f;

// A time outside the range (noon, locked, when the range does not hold it) reads the gradients
// and the cubes at their ends.
float ClampedFraction(float f) { return std::clamp(f, 0.0f, 1.0f); }

// The colour of the gradient's middle row in the column of range fraction f.
glm::vec4 GradientColor(const lumo::gfx::ReadableTexture& gradient, float f) {
    const int column = static_cast<int>(ClampedFraction(f) * static_cast<float>(gradient.Width()));
    return gradient.GetPixel(std::min(column, gradient.Width() - 1), gradient.Height() / 2);
}

}  // namespace

void TimeOfDay::Describe(lumo::BehaviourType& type) {
    type.Message<&TimeOfDay::UpdateFromSlider>("UpdateFromSlider")
        .Message<&TimeOfDay::Lock>("Lock")
        .Message<&TimeOfDay::Unlock>("Unlock");
}

void TimeOfDay::Start() {
    initialCamRotation = sunLight->GetTransform().EulerAngles();
    skySampler = GetComponent<lumo::Camera>()->targetTexture;
    currentTime = std::clamp(currentTime, earliestTime, latestTime);
    StartTask(DelayedStart());
}

lumo::Task TimeOfDay::DelayedStart() {
    UpdateTOD();
    co_await lumo::WaitForSeconds{startDelay};
    UpdateInternal(currentTime);
    UpdateTOD();
}

void TimeOfDay::Update() {
    const float scale = lumo::Time::TimeScale();
    if (scale > 1.0f) {
        const float t =
            std::clamp(lumo::Time::UnscaledDeltaTime() * TIME_SCALE_DECAY_PER_SECOND, 0.0f, 1.0f);
        lumo::Time::SetTimeScale(std::lerp(scale, 1.0f, t));
    }
    if (locked) return;
    // The sweep moves the stored time only: applying it reads the sky back from the GPU.
    if (idleTimeLapsed > IDLE_SECONDS_BEFORE_SWEEP) {
        const float step =
            lumo::Time::DeltaTime() * (latestTime - earliestTime) * SWEEP_SHARE_PER_SECOND;
        if (forward) {
            currentTime += step;
            if (currentTime > latestTime) forward = false;
        } else {
            currentTime -= step;
            if (currentTime < earliestTime) forward = true;
        }
        currentTime = std::clamp(currentTime, earliestTime, latestTime);
    }
    idleTimeLapsed += lumo::Time::UnscaledDeltaTime();
}

void TimeOfDay::UpdateFromSlider(float newTime) { UpdateInternal(newTime); }

void TimeOfDay::Lock() {
    if (locked) return;
    locked = true;
    lockedTime = currentTime;
    currentTime = NOON;
    UpdateTOD();
}

void TimeOfDay::Unlock() {
    if (!locked) return;
    locked = false;
    currentTime = lockedTime;
    UpdateTOD();
}

void TimeOfDay::UpdateInternal(float newTime) {
    idleTimeLapsed = 0.0f;
    const float oldTime = currentTime;
    currentTime =
        std::clamp(earliestTime + (latestTime - earliestTime) * newTime, earliestTime, latestTime);
    // A big jump runs the scene fast for a moment; the frame update brings it back to 1.
    const float scale = std::max(std::abs(currentTime - oldTime) * TIME_SCALE_PER_DAY_MOVED,
                                 lumo::Time::TimeScale());
    lumo::Time::SetTimeScale(std::clamp(scale, 1.0f, MAX_TIME_SCALE));
    UpdateTOD();
}

void TimeOfDay::UpdateTOD() {
    AdjustFogHeight();
    AdjustSunAngle();
    AdjustFogColor();
    AdjustSunColor();
    AdjustCloudColor();
    AdjustReflectionProbe();
}

float TimeOfDay::RangeFraction() const {
    return (currentTime - earliestTime) / (latestTime - earliestTime);
}

void TimeOfDay::AdjustFogHeight() {
    // By the absolute time: 0 at noon, 1 at six in the morning and evening.
    const float v = std::abs(NOON - currentTime) * 4.0f;
    GlobalFogGo->SendMessage("SetFogHeightDensityNormalized", std::pow(v, 16.0f));
    GlobalFogGo->SendMessage("SetFogEndDistanceNormalized", v);
}

void TimeOfDay::AdjustSunAngle() {
    sunLight->GetTransform().SetEulerAngles(
        {RangeFraction() * 180.0f, initialCamRotation.y, initialCamRotation.z});
}

void TimeOfDay::AdjustFogColor() {
    const lumo::gfx::ReadableTexture sky = lumo::gfx::ReadTargetPixels(*skySampler.Get());
    lumo::RenderSettings::fogColor = sky.GetPixel(0, 0);
}

void TimeOfDay::AdjustSunColor() {
    if (sunColors && sunLight)
        sunLight->color = glm::vec3(GradientColor(*sunColors, RangeFraction()));
}

void TimeOfDay::AdjustCloudColor() {
    if (cloudColors && clouds)
        clouds->SharedMaterial()->SetColor("_TintColor",
                                           GradientColor(*cloudColors, RangeFraction()));
}

void TimeOfDay::AdjustReflectionProbe() {
    const int last = static_cast<int>(reflectionCubeMaps.size()) - 1;
    // Rounded to nearest, ties to even (the default rounding mode).
    const int index = static_cast<int>(std::nearbyint(ClampedFraction(RangeFraction()) * last));
    if (index == lastReflectionIndex) return;
    reflectionProbe->customBakedTexture = reflectionCubeMaps[index];
    lastReflectionIndex = index;
}
