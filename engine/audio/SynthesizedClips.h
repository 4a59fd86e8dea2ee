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

// An owl: a long hoot and one or two short ones, low and soft.
std::shared_ptr<const AudioClip> Hoot(std::string name, float seconds, std::uint32_t seed,
                                      float amplitude = 0.5f);
// A branch breaking: a loud snap and a few splinters, each a dying burst of noise.
std::shared_ptr<const AudioClip> Crack(std::string name, float seconds, std::uint32_t seed,
                                       float amplitude = 0.5f);
// One stroke of a bell of `hertz` (its prime), ringing out over the clip.
std::shared_ptr<const AudioClip> Bell(std::string name, float hertz, float seconds,
                                      float amplitude = 0.5f);

}  // namespace lumo::synth
