#pragma once
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace lumo {

// The host's audio: the device, and in the Audio stage of each frame the listener's and the
// enabled sources' poses and settings, then (loopback) the mix of the frame's unscaled time,
// so that playback keeps the engine's clock.
class AudioSystem final : public FrameSystem {
public:
    AudioSystem(Engine& engine, AudioOutput output, const std::string& outputName = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& Device() { return device; }
    void RunFrameStage(FrameStage stage) override;

private:
    Engine& engine;
    AudioDevice device;
};

}  // namespace lumo
