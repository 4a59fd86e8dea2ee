#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

// The scenes' sounds, synthesised at AudioClip::DEFAULT_FREQUENCY. The noisy ones draw from a
// generator of their own seeded by `seed` (never the engine's shared Random), so a clip is the
// same on every run. Amplitudes are fractions of full scale.
namespace lumo::synth {

// A sine of `hertz`.
std::shared_ptr<const AudioClip> Tone(std::string name, float hertz, float seconds,
                                      float amplitude = 0.5f);
// White noise.
std::shared_ptr<const AudioClip> Noise(std::string name, float seconds, std::uint32_t seed,
                                       float amplitude = 0.5f);
// Waves on a shore: low-passed noise that swells and breaks about every five seconds over a
// quieter wash, brighter as a wave breaks. Ends where it began, so it loops without a seam.
std::shared_ptr<const AudioClip> Surf(std::string name, float seconds, std::uint32_t seed,
                                      float amplitude = 0.5f);
// A creature's call: two to four falling chirps early in the clip, silence after.
std::shared_ptr<const AudioClip> Call(std::string name, float seconds, std::uint32_t seed,
                                      float amplitude = 0.5f);

}  // namespace lumo::synth
