#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

// Mono 16-bit PCM with a name, made in code (SynthesizedClips). Mono, so that every source
// is placed in 3D.
class AudioClip {
public:
    static constexpr int DEFAULT_FREQUENCY = 48000;

    // A clip of no samples, or a frequency that is not positive, is an error naming the clip.
    AudioClip(std::string name, std::vector<std::int16_t> samples,
              int frequency = DEFAULT_FREQUENCY);

    const std::string& Name() const { return name; }
    int Frequency() const { return frequency; }
    const std::vector<std::int16_t>& Samples() const { return samples; }
    // Seconds.
    float Length() const { return static_cast<float>(samples.size()) / frequency; }

private:
    std::string name;
    std::vector<std::int16_t> samples;
    int frequency;
};

}  // namespace lumo
