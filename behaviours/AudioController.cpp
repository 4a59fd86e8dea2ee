/*
 * Finds two audio sources by object name and starts their loops at different offsets.
 */
#include "behaviours/AudioController.h"

#include "behaviours/LoopPlayback.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace {
constexpr float LEFT_OFFSET_SECONDS = 1.25f;
}  // namespace

void AudioController::Start() {
    // Both objects must exist under these exact names when Start runs, since the result is used
    // directly.
    distantWavesRightAudioSource =
        lumo::GameObject::Find("DistantWavesRight")->GetComponent<lumo::AudioSource>();
    distantWavesLeftAudioSource =
        lumo::GameObject::Find("DistantWavesLeft")->GetComponent<lumo::AudioSource>();
    PlayLoopFrom(*distantWavesRightAudioSource, 0.0f);
    PlayLoopFrom(*distantWavesLeftAudioSource, LEFT_OFFSET_SECONDS);
}
