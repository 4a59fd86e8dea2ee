/*
 * Runs the audio stage for as long as this object lives: listener and sources first, the mix last,
 * so that the mixed samples use this frame's poses.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace lumo {

AudioSystem::AudioSystem(Engine& owner, AudioOutput output, const std::string& outputName)
    : engine(owner), device(output, outputName) {
    engine.AddFrameSystem(FrameStage::Audio, *this);
}

// Unregisters before the device member is destroyed.
AudioSystem::~AudioSystem() { engine.RemoveFrameSystem(FrameStage::Audio, *this); }

void AudioSystem::RunFrameStage(FrameStage) {
    AudioListener::Sync();
    for (AudioSource* source : AudioSource::AllEnabled()) source->Sync();
    device.Mix(Time::UnscaledDeltaTime());
}

}  // namespace lumo
