/*
 * Scales and rounds float samples to 16 bits, then writes a 44-byte header and the samples in one
 * forward pass, the sizes being known beforehand.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumo::test {

// Interleaved stereo samples in [-1, 1] as a 16-bit PCM WAV file, to listen to what a test mixed.
inline void WriteStereoWav(const std::filesystem::path& path, std::span<const float> stereo,
                           int sampleRate) {
    std::vector<std::int16_t> pcm(stereo.size());
    std::transform(stereo.begin(), stereo.end(), pcm.begin(), [](float v) {
        // Clamping first keeps 1.5 at 32767 instead of overflowing 16 bits; -1 gives -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::ofstream out(path, std::ios::binary);
    // The argument's type sets the field's width, hence the explicit types below.
    auto put = [&out](auto value) {
        out.write(reinterpret_cast<const char*>(&value), sizeof value);
    };
    out.write("RIFF", 4);
    // Counts what follows this field: 36 header bytes and the samples.
    put(std::uint32_t{36 + dataBytes});
    out.write("WAVEfmt ", 8);
    put(std::uint32_t{16});
    put(std::uint16_t{1});  // PCM
    put(std::uint16_t{2});
    put(static_cast<std::uint32_t>(sampleRate));
    put(static_cast<std::uint32_t>(sampleRate * 4));
    put(std::uint16_t{4});
    put(std::uint16_t{16});
    out.write("data", 4);
    put(dataBytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
    // Stream failures stick, so this also catches a failed open.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace lumo::test
