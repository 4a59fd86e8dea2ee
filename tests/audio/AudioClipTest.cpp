/*
 * Checks the synthesized clips by measuring their samples instead of comparing them with stored
 * sound. Loudness is taken as the root mean square over a whole clip or over half-second windows,
 * which shows where a sound swells, fades or stops. At 48000 samples a second, such a window holds
 * 24000 samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/MixLevels.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthesizedClips.h"
#include "engine/core/Error.h"

namespace {

using lumo::AudioClip;
using ClipMaker = std::function<std::shared_ptr<const AudioClip>(std::uint32_t seed)>;

// Scaled so that a constant full-scale signal gives 1. The sum is kept in double because squares
// of 16-bit samples soon exceed what a float holds exactly. The span must not be empty, since its
// size is the divisor.
float Rms(std::span<const std::int16_t> samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())) / 32767.0);
}

TEST(AudioClipTest, AClipOfNoSamplesOrNoLengthIsAnErrorNamingIt) {
    try {
        // FAIL in the next line is reached only if the constructor accepts the empty clip.
        AudioClip("silence", {});
        FAIL() << "no error";
    } catch (const lumo::Error& error) {
        EXPECT_STREQ(error.what(), "audio clip 'silence' has no samples");
    }
    try {
        lumo::synth::Surf("shore", 0.0f, 1);
        FAIL() << "no error";
    } catch (const lumo::Error& error) {
        EXPECT_NE(std::string(error.what()).find("audio clip 'shore': length 0"),
                  std::string::npos);
    }
}

TEST(AudioClipTest, ATonePlaysItsFrequencyForItsLength) {
    // Two seconds are 96000 samples. A sine has its amplitude divided by the square root of 2 as
    // its root mean square, here 0.5 / 1.414 = 0.354.
    const auto tone = lumo::synth::Tone("a", 440.0f, 2.0f, 0.5f);
    EXPECT_EQ(tone->Samples().size(), 96000u);
    EXPECT_FLOAT_EQ(tone->Length(), 2.0f);
    EXPECT_NEAR(lumo::test::ToneHertz(std::span(tone->Samples()), 1, 48000.0f), 440.0f, 1.0f);
    EXPECT_NEAR(Rms(tone->Samples()), 0.5f / std::sqrt(2.0f), 0.001f);
}

// Each noisy clip is a function of its seed: the same on every run, another for another seed.
TEST(AudioClipTest, NoisyClipsAreTheSameForASeedAndDifferForAnother) {
    // Each name is also the one given to the clip, so the loop can check the name against it.
    const std::vector<std::pair<std::string, ClipMaker>> makers = {
        {"noise", [](std::uint32_t seed) { return lumo::synth::Noise("noise", 1.0f, seed); }},
        {"surf", [](std::uint32_t seed) { return lumo::synth::Surf("surf", 10.0f, seed); }},
        {"call", [](std::uint32_t seed) { return lumo::synth::Call("call", 1.5f, seed); }},
        {"hoot", [](std::uint32_t seed) { return lumo::synth::Hoot("hoot", 2.0f, seed); }},
        {"crack", [](std::uint32_t seed) { return lumo::synth::Crack("crack", 0.6f, seed); }},
    };
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        const auto first = make(7);
        EXPECT_EQ(first->Samples(), make(7)->Samples());
        EXPECT_NE(first->Samples(), make(8)->Samples());
        // Two silent clips would also be equal for the same seed, so each clip must be audible
        // too.
        EXPECT_GT(Rms(first->Samples()), 0.01f);
        EXPECT_EQ(first->Name(), name);
    }
}

// Surf swells and falls back, twice in ten seconds, and is quiet where it ends and begins, so
// that it loops without a seam. A call is over early and leaves silence.
TEST(AudioClipTest, SurfSwellsInWavesAndACallEndsInSilence) {
    const auto surf = lumo::synth::Surf("surf", 10.0f, 3);
    const std::span<const std::int16_t> samples(surf->Samples());
    // Window i starts at i / 2 seconds, so ten seconds give windows 0 to 19. Window 3 starts at
    // 1.5 s, and window 9, at 4.5 s, is the lull before the second wave.
    std::vector<float> halfSeconds;
    for (std::size_t at = 0; at + 24000 <= samples.size(); at += 24000)
        halfSeconds.push_back(Rms(samples.subspan(at, 24000)));
    const auto loudest = std::max_element(halfSeconds.begin(), halfSeconds.end());
    EXPECT_GT(*loudest, 4.0f * *std::min_element(halfSeconds.begin(), halfSeconds.end()));
    EXPECT_LT(halfSeconds.front(), *loudest / 3.0f);
    EXPECT_LT(halfSeconds.back(), *loudest / 3.0f);
    EXPECT_GT(halfSeconds[3], 2.0f * halfSeconds[0]);   // the first wave breaks at 1.5 s
    EXPECT_GT(halfSeconds[13], 2.0f * halfSeconds[9]);  // the second at 6.5 s

    const auto call = lumo::synth::Call("call", 2.0f, 5);
    const std::span<const std::int16_t> pcm(call->Samples());
    EXPECT_GT(Rms(pcm.first(24000)), 0.05f);
    // An exact comparison works here, since a single sample other than zero would make the result
    // positive.
    EXPECT_EQ(Rms(pcm.last(24000)), 0.0f);
}

}  // namespace
