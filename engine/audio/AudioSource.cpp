/*
 * Drives one OpenAL source per component, made by Name on the first Play and made anew when the
 * device's generation changes. Calls that use the source first compare generations, so a name from
 * an earlier device is not touched. Settings are plain fields; Sync, run by Play and by the audio
 * stage, sends those that differ from the sent copies.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenALSpace.h"
#include "engine/core/EnabledInstances.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lumo {
namespace {

constexpr float MAXIMUM_PITCH = 10.0f;

float ClampedVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
float ClampedPitch(float pitch) { return std::clamp(pitch, 0.0f, MAXIMUM_PITCH); }

}  // namespace

void AudioSource::Play() {
    const unsigned name = Name();
    if (!name || !BindClip(name)) return;
    const int state = State();
    // Read after BindClip, which stops the source when the clip changed. A paused source keeps its
    // own offset and a playing one restarts at 0, so only the other states take pendingTime, which
    // is then used up.
    if (state != AL_PAUSED && state != AL_PLAYING) {
        alSourcef(name, AL_SEC_OFFSET, pendingTime);
        pendingTime = 0.0f;
    }
    // Sent before playback begins, so the first samples already have the current position and
    // gain.
    Sync();
    alSourcePlay(name);
}

void AudioSource::Stop() {
    pendingTime = 0.0f;
    if (AudioDevice* device = AudioDevice::Current(); device && generation == device->Generation())
        alSourceRewind(source);
}

void AudioSource::Pause() {
    if (IsPlaying()) alSourcePause(source);
}

int AudioSource::State() const {
    const AudioDevice* device = AudioDevice::Current();
    // Without a source on this device the state is AL_INITIAL, which makes IsPlaying false and
    // GetTime answer pendingTime.
    if (!device || generation != device->Generation()) return AL_INITIAL;
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool AudioSource::IsPlaying() const { return State() == AL_PLAYING; }

float AudioSource::GetTime() const {
    const int state = State();
    if (state != AL_PLAYING && state != AL_PAUSED) return pendingTime;
    float seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::SetTime(float seconds) {
    // OpenAL refuses a position at or past the end.
    const float end = clip ? std::nextafter(clip->Length(), 0.0f) : 0.0f;
    // The upper bound is the largest float below the clip's length. Without a clip it is 0, so
    // assign the clip before setting a time.
    const float clamped = std::clamp(seconds, 0.0f, end);
    const int state = State();
    if (state == AL_PLAYING || state == AL_PAUSED)
        alSourcef(source, AL_SEC_OFFSET, clamped);
    else
        pendingTime = clamped;
}

void AudioSource::FindAllActive(std::vector<AudioSource*>& out) {
    const std::size_t first = out.size();
    Engine::FindObjectsOfType(out, false);
    // Filters only what this call appended; entries the caller already had in `out` stay.
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [](const AudioSource* s) { return !s->Enabled(); }),
              out.end());
}

const std::vector<AudioSource*>& AudioSource::AllEnabled() {
    return EnabledInstances<AudioSource>::All();
}

void AudioSource::Sync() {
    const AudioDevice* device = AudioDevice::Current();
    // A source that has not played on this device has nothing to update; Play syncs it once it is
    // made.
    if (!device || generation != device->Generation()) return;
    const glm::vec3 position = ToOpenAL(GetTransform().Position());
    if (position != sentPosition) {
        alSource3f(source, AL_POSITION, position.x, position.y, position.z);
        sentPosition = position;
    }
    // The clamped value is compared and stored: a volume of 3 clamps to 1, equals the initial
    // sentVolume and costs no call.
    if (const float gain = ClampedVolume(volume); gain != sentVolume) {
        alSourcef(source, AL_GAIN, gain);
        sentVolume = gain;
    }
    if (const float speed = ClampedPitch(pitch); speed != sentPitch) {
        alSourcef(source, AL_PITCH, speed);
        sentPitch = speed;
    }
    if (const float reach = std::max(minDistance, 0.0f); reach != sentMinDistance) {
        alSourcef(source, AL_REFERENCE_DISTANCE, reach);
        sentMinDistance = reach;
    }
    if (loop != sentLoop) {
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        sentLoop = loop;
    }
}

void AudioSource::OnEnable() { EnabledInstances<AudioSource>::Add(this); }

void AudioSource::OnDisable() {
    EnabledInstances<AudioSource>::Remove(this);
    Stop();
}

void AudioSource::OnDestroy() {
    // A name of an earlier generation is only forgotten, since the same number may now belong to
    // another source.
    if (AudioDevice* device = AudioDevice::Current(); device && generation == device->Generation())
        device->DeleteSource(source);
    source = 0;
    generation = 0;
}

unsigned AudioSource::Name() {
    AudioDevice* device = AudioDevice::Current();
    if (!device) return 0;
    if (generation != device->Generation()) {
        source = device->NewSource(GetGameObject().Name());
        generation = device->Generation();
        // The new source has no buffer, so BindClip must attach the clip again even if it is
        // unchanged.
        boundClip = nullptr;
        // A new OpenAL source has the defaults: position 0, gain and pitch 1, no loop.
        sentPosition = glm::vec3(0.0f);
        sentVolume = sentPitch = sentMinDistance = 1.0f;
        sentLoop = false;
    }
    return source;
}

bool AudioSource::BindClip(unsigned name) {
    if (!clip) {
        Log::Warning("audio source on '" + GetGameObject().Name() + "': Play without a clip");
        return false;
    }
    if (boundClip == clip.get()) return true;
    alSourceStop(name);  // a buffer changes only on a stopped source
    alSourcei(name, AL_BUFFER, static_cast<ALint>(AudioDevice::Current()->BufferOf(clip)));
    boundClip = clip.get();
    return true;
}

}  // namespace lumo
