/*
 * Plays the object's audio source, then passes its world position to the active SoundResponses,
 * which time their own flashes.
 */
#include "behaviours/SoundEvent.h"

#include <vector>

#include "behaviours/SoundResponse.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void SoundEvent::Describe(lumo::BehaviourType& type) {
    type.Message<&SoundEvent::MakeSoundEvent>("MakeSoundEvent");
}

void SoundEvent::MakeSoundEvent() {
    GetComponent<lumo::AudioSource>()->Play();
    std::vector<SoundResponse*> responses;
    lumo::Engine::FindObjectsOfType(responses, false);
    const glm::vec3 position = GetTransform().Position();
    // A response 100 units away flashes 0.5 s later, at 200 units a second.
    for (SoundResponse* response : responses)
        if (response->IsActiveAndEnabled()) response->SoundEvent(position);
}
