#include "behaviours/SoundResponse.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

int EmissionColor() {
    static const int id = lumo::gfx::Shader::PropertyToId("_EmissionColor");
    return id;
}

// The level the surface holds between flashes.
constexpr float GLOW = 50.0f;
// A flash rises to PEAK and drops back to PEAK_END, brightest as it starts to fall.
constexpr float PEAK = 100.0f;
constexpr float PEAK_END = 10.0f;
// The brightness written at a step's target level.
constexpr float FULL_BRIGHTNESS = 1.5f;
// As the scene's timing was tuned: not 1/12 and 5/6.
constexpr float SPIKE_SECONDS = 0.083333f;
constexpr float FADE_OUT_SECONDS = 0.833333f;
constexpr float DARK_SECONDS = 4.0f;
constexpr float GLOW_UP_SECONDS = 8.0f;

}  // namespace

void SoundResponse::Describe(lumo::BehaviourType& type) {
    type.Message<&SoundResponse::DoneWithFadeIn>("DoneWithFadeIn")
        .Message<&SoundResponse::DoneWithSpike>("DoneWithSpike");
}

void SoundResponse::Start() {
    // The last material that has the colour wins, as its own copy.
    if (auto* renderer = GetComponent<lumo::MeshRenderer>()) {
        int emissiveSubmesh = -1;
        for (int i = 0; i < static_cast<int>(renderer->sharedMaterials.size()); ++i)
            if (const lumo::gfx::Material* material = renderer->MaterialFor(i);
                material && material->HasProperty(EmissionColor()))
                emissiveSubmesh = i;
        if (emissiveSubmesh >= 0) emissiveMat = &renderer->GetMaterial(emissiveSubmesh);
    }
    if (!emissiveMat) {
        lumo::Log::Error("SoundResponse on '" + GetGameObject().Name() +
                         "' needs a renderer with an \"_EmissionColor\" material; it is off");
        SetEnabled(false);
        return;
    }
    StartTask(FadeInEmissive());
}

void SoundResponse::Update() {
    if (timeDur > 0.0f) {
        const float now = static_cast<float>(lumo::Time::TimeSinceStart());
        emissive = fromEmissive + (toEmissive - fromEmissive) *
                                      std::clamp((now - startTime) / timeDur, 0.0f, 1.0f);
    }
    if (emissive == lastEmissive) return;
    lastEmissive = emissive;
    // Relative to the step's target, not to a fixed level.
    const float a = toEmissive == 0.0f ? 0.0f : emissive / toEmissive * FULL_BRIGHTNESS;
    emissiveMat->SetColor(EmissionColor(), {a, a, a, 1.0f});
}

void SoundResponse::SoundEvent(glm::vec3 position) {
    const float distance = glm::distance(position, GetTransform().Position());
    StartTask(SpikeAfter(distance / SPEED_OF_SOUND));
}

void SoundResponse::DoneWithFadeIn() {}

void SoundResponse::DoneWithSpike() {}

lumo::WaitForSeconds SoundResponse::Step(float from, float to, float seconds) {
    fromEmissive = from;
    toEmissive = to;
    timeDur = seconds;
    startTime = static_cast<float>(lumo::Time::TimeSinceStart());
    return {seconds};
}

lumo::Task SoundResponse::FadeInEmissive() {
    co_await Step(0.0f, 0.0f, DARK_SECONDS);
    co_await Step(0.0f, GLOW, GLOW_UP_SECONDS);
    // Holds where the last frame update left it.
    fromEmissive = GLOW;
    toEmissive = GLOW;
    timeDur = 0.0f;
}

lumo::Task SoundResponse::SpikeAndFadeOutEmissive() {
    co_await Step(GLOW, PEAK, SPIKE_SECONDS);
    co_await Step(PEAK, PEAK_END, SPIKE_SECONDS);
    co_await Step(GLOW, 0.0f, FADE_OUT_SECONDS);
    fromEmissive = 0.0f;
    toEmissive = 0.0f;
    StartTask(FadeInEmissive());
}

lumo::Task SoundResponse::SpikeAfter(float delaySeconds) {
    co_await lumo::WaitForSeconds{delaySeconds};
    StartTask(SpikeAndFadeOutEmissive());
}
