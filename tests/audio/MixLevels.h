#pragma once
#include <cmath>
#include <cstddef>
#include <span>

namespace lumo::test {

enum class Channel { Left = 0, Right = 1 };

// The root mean square of one channel of interleaved stereo, optionally of its second half
// only (past the few milliseconds OpenAL takes to fade a source in or out).
inline float ChannelRms(std::span<const float> stereo, Channel channel, bool secondHalf = false) {
    const std::size_t frames = stereo.size() / 2;
    const std::size_t first = secondHalf ? frames / 2 : 0;
    double sum = 0.0;
    for (std::size_t i = first; i < frames; ++i) {
        const double v = stereo[i * 2 + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    return frames > first ? static_cast<float>(std::sqrt(sum / static_cast<double>(frames - first)))
                          : 0.0f;
}

// The frequency of a plain tone in mono samples, from its upward zero crossings.
template <class Sample>
float ToneHertz(std::span<const Sample> samples, std::size_t stride, float samplesPerSecond) {
    int crossings = 0;
    for (std::size_t i = stride; i < samples.size(); i += stride)
        if (samples[i - stride] < 0 && samples[i] >= 0) ++crossings;
    const float seconds = static_cast<float>(samples.size() / stride) / samplesPerSecond;
    return static_cast<float>(crossings) / seconds;
}

}  // namespace lumo::test
