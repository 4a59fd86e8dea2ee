#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace lumo {

enum class AudioOutput {
    Speakers,  // an output device, which plays in real time
    Loopback,  // OpenAL Soft's loopback device: mixed into our buffer when Mix is called
};

// The one OpenAL device and context of the process, current while it exists. Sources and
// clips get their OpenAL objects from it; they are gone with it.
class AudioDevice {
public:
    static constexpr int MIX_FREQUENCY = 48000;
    // The most frames LastMix keeps: a second.
    static constexpr int MIX_CAPACITY = MIX_FREQUENCY;

    // Speakers: the output named `outputName` (empty: the default one); when it does not open,
    // one warning and the loopback. A loopback that does not open is an error.
    explicit AudioDevice(AudioOutput output, const std::string& outputName = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    static AudioDevice* Current() { return current; }
    bool IsLoopback() const { return loopback; }
    // Distinct for every device the process opens: OpenAL names of another one are stale.
    std::uint64_t Generation() const { return generation; }

    // Loopback: mixes `seconds` more of every playing source, carrying the part of a frame
    // left over to the next call; the sources' positions advance by as much. Speakers: nothing.
    void Mix(double seconds);
    // Interleaved left and right samples in [-1, 1] of the last Mix, at most MIX_CAPACITY frames
    // (the end of a longer one).
    std::span<const float> LastMix() const { return std::span(mix).first(mixedSamples); }

    // The OpenAL buffer holding `clip`, uploaded on first use; it keeps the clip alive.
    unsigned BufferOf(const std::shared_ptr<const AudioClip>& clip);
    unsigned NewSource(const std::string& owner);
    void DeleteSource(unsigned source);

private:
    struct Upload {
        std::shared_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    struct Handles;
    std::unique_ptr<Handles> handles;
    bool loopback = false;
    std::uint64_t generation;
    double carriedFrames = 0.0;
    std::vector<float> mix;
    std::size_t mixedSamples = 0;
    std::unordered_map<const AudioClip*, Upload> uploads;
    // Sources still hold their buffers when the device goes; they are deleted first.
    std::vector<unsigned> sources;

    static inline AudioDevice* current = nullptr;
    static inline std::uint64_t opened = 0;
};

}  // namespace lumo
