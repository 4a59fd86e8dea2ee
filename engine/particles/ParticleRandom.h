#pragma once
#include <cstdint>

#include "engine/core/HashBits.h"

namespace lumo {

// Counter-based randoms: a particle's values depend only on its system's seed, its number and
// which value is asked for, never on what was drawn before, so any stepping gives the same ones.
// In [0, 1).
inline float ParticleRandom(std::uint32_t seed, std::uint32_t particle, std::uint32_t channel) {
    const std::uint32_t bits = HashBits(seed ^ HashBits(particle * 16u + channel));
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

}  // namespace lumo
