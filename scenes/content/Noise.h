#pragma once
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec3.hpp>

namespace scenes::content {

// Integer hashes of lattice points: the same bits on every platform and library.
std::uint32_t Hash(std::uint32_t seed, std::int32_t x);
std::uint32_t Hash(std::uint32_t seed, std::int32_t x, std::int32_t y);
std::uint32_t Hash(std::uint32_t seed, std::int32_t x, std::int32_t y, std::int32_t z);
// The hash as a float in [0, 1).
float UnitFloat(std::uint32_t hash);
// In [min, max): the n-th draw of a seed, for placing and sizing things.
float RandomRange(std::uint32_t seed, std::int32_t n, float min, float max);

// Lattice noise of one seed, one unit per lattice cell. With a period (in cells, 0 for none), the
// 2D noises repeat every period.x units along x and period.y along y, so textures sampled over
// one period tile.
class Noise {
public:
    explicit Noise(std::uint32_t seed, glm::ivec2 period = glm::ivec2(0))
        : seed(seed), period(period) {}

    // Smoothly interpolated random values at the lattice points, in [-1, 1].
    float Value(glm::vec2 p) const;
    float Value(glm::vec3 p) const;
    // Perlin's gradient noise, in about [-1, 1]; zero at the lattice points.
    float Gradient(glm::vec2 p) const;
    // Octaves of gradient noise, each at twice the frequency and `gain` times the amplitude of
    // the one before, normalised to about [-1, 1]. Keeps the period.
    float Fbm(glm::vec2 p, int octaves, float gain = 0.5f) const;
    // Octaves of 3D value noise, the same way.
    float Fbm(glm::vec3 p, int octaves, float gain = 0.5f) const;

private:
    float Gradient(glm::vec2 p, std::uint32_t octaveSeed, glm::ivec2 octavePeriod) const;
    float Value(glm::vec3 p, std::uint32_t octaveSeed, glm::ivec2 octavePeriod) const;

    std::uint32_t seed;
    glm::ivec2 period;
};

}  // namespace scenes::content
