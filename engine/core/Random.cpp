/*
 * Holds one process-wide 128-bit generator state and turns its 32-bit outputs into floats and
 * bounded integers. Draws go through Next, which seeds from the clock if InitState has not been
 * called. Each draw advances the shared state, so callers affect one another's sequences.
 */
#include "engine/core/Random.h"

#include <array>
#include <cmath>

#include "engine/core/Clock.h"

namespace lumo {
namespace {

struct Generator {
    std::array<uint32_t, 4> state{};
    bool seeded = false;
};

Generator& Shared() {
    static Generator generator;
    return generator;
}

// Advances x itself, so successive calls with the same variable give different words.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Seed(Generator& generator, uint64_t seed) {
    // SplitMix64 spreads any seed, 0 included, into a state that is never all zero.
    for (size_t i = 0; i < generator.state.size(); i += 2) {
        const uint64_t word = SplitMix64(seed);
        generator.state[i] = static_cast<uint32_t>(word);
        generator.state[i + 1] = static_cast<uint32_t>(word >> 32);
    }
    generator.seeded = true;
}

// k must be 1 to 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Next() {
    Generator& generator = Shared();
    if (!generator.seeded) Seed(generator, static_cast<uint64_t>(Clocks::WallTicks()));
    std::array<uint32_t, 4>& s = generator.state;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

}  // namespace

// The cast to unsigned keeps a negative seed from sign-extending: -1 becomes 4294967295.
void Random::InitState(int32_t seed) { Seed(Shared(), static_cast<uint32_t>(seed)); }

float Random::Value() {
    // 23 bits fit a float's mantissa exactly, so both 0 and 1 are reachable.
    constexpr uint32_t MAX = (1u << 23) - 1;
    return static_cast<float>(Next() >> 9) / static_cast<float>(MAX);
}

float Random::Range(float min, float max) { return std::lerp(min, max, Value()); }

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracts in 64 bits because the span can reach 4294967295, too large for int32_t.
    const auto span = static_cast<uint32_t>(int64_t{maxExclusive} - min);
    // Multiply-shift with rejection of the short first block keeps every value equally likely.
    uint64_t product = uint64_t{Next()} * span;
    if (static_cast<uint32_t>(product) < span) {
        // This is 2^32 mod span. For span 6 it is 4, so products with a low word of 0 to 3 are
        // redrawn.
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold) product = uint64_t{Next()} * span;
    }
    return static_cast<int32_t>(min + static_cast<int64_t>(product >> 32));
}

}  // namespace lumo
