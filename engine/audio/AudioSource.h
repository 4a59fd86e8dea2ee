#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace lumo {

// Plays a clip at its object's position (3D: panned and fading with distance from the
// listener). Without an audio device it is silent and never playing.
//
// Play starts at the set playback time (0 unless set), resumes a paused source and restarts a
// playing one. Stop rewinds; a clip that ends by itself rewinds too. Disabling stops.
class AudioSource : public Behaviour {
    LUMO_ENGINE_COMPONENT(AudioSource)
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // clamped to 0..1
    float pitch = 1.0f;   // playback speed; clamped to 0..10
    // Within it the source is heard at its volume; beyond, it fades as minDistance / distance.
    float minDistance = 1.0f;

    void Play();
    void Stop();
    void Pause();
    // Paused is not playing.
    bool IsPlaying() const;
    // The playback position in seconds of the clip. Set while stopped, it is where Play starts;
    // it is clamped to the clip.
    float GetTime() const;
    void SetTime(float seconds);

    // Every enabled source on an active object of the active scene, in the scene's order.
    static void FindAllActive(std::vector<AudioSource*>& out);
    // Enabled sources on active objects, in the order they were enabled.
    static const std::vector<AudioSource*>& AllEnabled();

    // The audio stage: the position, loop, volume and pitch go to OpenAL, where they changed.
    void Sync();

private:
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    // The OpenAL source of the current device, made on first use; 0 without a device.
    unsigned Name();
    // Binds `clip` when it changed; false without a clip.
    bool BindClip(unsigned source);
    int State() const;

    unsigned source = 0;
    std::uint64_t generation = 0;  // of the device `source` belongs to
    const AudioClip* boundClip = nullptr;
    float pendingTime = 0.0f;  // the position while stopped
    // What OpenAL has, so that an unchanged value costs no call.
    glm::vec3 sentPosition{0.0f};
    float sentVolume = 1.0f;
    float sentPitch = 1.0f;
    float sentMinDistance = 1.0f;
    bool sentLoop = false;
};

}  // namespace lumo
