/*
 * Feeds OpenAL's single listener from the component enabled last. OnEnable and OnDisable keep the
 * shared EnabledInstances list, Hearing reads its end, and Sync sends that component's pose.
 * Disabling the hearing one therefore hands hearing back to the one enabled before it.
 */
#include "engine/audio/AudioListener.h"

#include <AL/al.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenALSpace.h"
#include "engine/core/EnabledInstances.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lumo {

AudioListener* AudioListener::Hearing() {
    const std::vector<AudioListener*>& enabled = EnabledInstances<AudioListener>::All();
    return enabled.empty() ? nullptr : enabled.back();
}

void AudioListener::Sync() {
    if (!AudioDevice::Current()) return;
    const AudioListener* hearing = Hearing();
    if (!hearing) {
        // The listener's gain scales all sources, so 0 mutes them while they play on. OpenAL keeps
        // the value, hence the reset to 1 below.
        alListenerf(AL_GAIN, 0.0f);
        return;
    }
    const Transform& transform = hearing->GetTransform();
    const glm::vec3 position = ToOpenAL(transform.Position());
    const glm::vec3 at = ToOpenAL(transform.Forward());
    const glm::vec3 up = ToOpenAL(transform.Up());
    const float orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListenerf(AL_GAIN, 1.0f);
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioListener::OnEnable() {
    // Asked before Add, while Hearing still names the earlier listener.
    if (const AudioListener* other = Hearing(); other && other != this)
        Log::Warning("audio listener on '" + GetGameObject().Name() +
                     "' enabled while the one on '" + other->GetGameObject().Name() +
                     "' is: the one on '" + GetGameObject().Name() + "' hears");
    EnabledInstances<AudioListener>::Add(this);
}

void AudioListener::OnDisable() { EnabledInstances<AudioListener>::Remove(this); }

}  // namespace lumo
