#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace lumo::gfx {
class Material;
}

// A glowing surface that answers sounds: it flashes once a sound has travelled to it, goes dark
// and glows back, and glows up from dark when the scene starts. It drives "_EmissionColor" of
// its renderer's own copy of the material that has one.
class SoundResponse : public lumo::Behaviour {
    LUMO_BEHAVIOUR(SoundResponse)
public:
    // Scene units per second.
    static constexpr float SPEED_OF_SOUND = 200.0f;

    float emissive = 0.0f;  // the current level

    // A sound at `position` (world): the flash starts when it arrives here.
    void SoundEvent(glm::vec3 position);
    // For scene events; they do nothing.
    void DoneWithFadeIn();
    void DoneWithSpike();

private:
    static void Describe(lumo::BehaviourType& type);
    void Start();
    void Update();
    lumo::Task FadeInEmissive();
    lumo::Task SpikeAndFadeOutEmissive();
    lumo::Task SpikeAfter(float delaySeconds);
    // Starts a timed step now; the sequence waits for what it returns.
    lumo::WaitForSeconds Step(float from, float to, float seconds);

    lumo::gfx::Material* emissiveMat = nullptr;
    float lastEmissive = 0.0f;
    float fromEmissive = 0.0f;
    float toEmissive = 0.0f;
    float timeDur = 0.0f;  // seconds; 0 while holding
    float startTime = 0.0f;
};
