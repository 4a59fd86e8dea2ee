/*
 * Produces repeatable pseudo-random numbers and lattice noise from integer hashes, with no stored
 * random state. A noise sample finds its cell, hashes the corners, and blends their contributions
 * with a smooth fade. The public overloads pass the object's seed and period to private ones that
 * take both as arguments, which lets Fbm give its octaves different values.
 */
#include "scenes/content/Noise.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/HashBits.h"

namespace scenes::content {
namespace {

std::uint32_t Bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a crease. Fade(0.5) is 0.125 * 4 = 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The remainder of a negative cell is negative in C++, so it is lifted back: cell -1 with period 4
// gives -1, then 3. A period of 0 or less leaves the cell alone.
int Wrap(int cell, int period) {
    if (period <= 0) return cell;
    const int m = cell % period;
    return m < 0 ? m + period : m;
}

// Eight unit-ish directions: no trigonometry, so no library differences.
constexpr glm::vec2 GRADIENTS[8] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {0.7071f, 0.7071f},
                                    {-0.7071f, 0.7071f},
                                    {0.7071f, -0.7071f},
                                    {-0.7071f, -0.7071f}};

// Each octave hashes with a seed of its own, so octaves do not line up.
std::uint32_t OctaveSeed(std::uint32_t seed, int octave) { return Hash(seed, octave, 0x6f63); }

}  // namespace

std::uint32_t Hash(std::uint32_t seed, std::int32_t x) {
    return lumo::HashBits(seed ^ lumo::HashBits(Bits(x)));
}

// Builds on the hash of x and offsets y first, so equal x and y do not feed the same bits in
// twice.
std::uint32_t Hash(std::uint32_t seed, std::int32_t x, std::int32_t y) {
    return lumo::HashBits(Hash(seed, x) ^ lumo::HashBits(Bits(y) + 0x9e3779b9U));
}

std::uint32_t Hash(std::uint32_t seed, std::int32_t x, std::int32_t y, std::int32_t z) {
    return lumo::HashBits(Hash(seed, x, y) ^ lumo::HashBits(Bits(z) + 0x85ebca6bU));
}

// Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215 / 16777216,
// below 1. Converting all 32 bits could round up to 1.
float UnitFloat(std::uint32_t hash) { return static_cast<float>(hash >> 8) * (1.0f / 16777216.0f); }

// Draws have no order: the same seed and n give the same value, so independent choices need
// different n.
float RandomRange(std::uint32_t seed, std::int32_t n, float min, float max) {
    return min + (max - min) * UnitFloat(Hash(seed, n, 0x52414e44));
}

// The z = 0 slice of the 3D noise, with the period applied to x and y.
float Noise::Value(glm::vec2 p) const { return Value(glm::vec3(p, 0.0f), seed, period); }

// Passes a zero period, so 3D samples do not repeat even when the object has one.
float Noise::Value(glm::vec3 p) const { return Value(p, seed, glm::ivec2(0)); }

float Noise::Value(glm::vec3 p, std::uint32_t octaveSeed, glm::ivec2 octavePeriod) const {
    // Floor rather than truncation keeps the fraction in range below zero: -0.3 lies in cell -1 at
    // fraction 0.7.
    const glm::vec3 cell = glm::floor(p);
    const glm::vec3 f = p - cell;
    const glm::vec3 t(Fade(f.x), Fade(f.y), Fade(f.z));
    const int x0 = static_cast<int>(cell.x), y0 = static_cast<int>(cell.y);
    const int z0 = static_cast<int>(cell.z);
    float corners[8];
    // The bits of i choose the corner: 5 is binary 101, meaning x0 + 1, y0, z0 + 1. The lerps
    // below rely on this order.
    for (int i = 0; i < 8; ++i) {
        const int x = Wrap(x0 + (i & 1), octavePeriod.x);
        const int y = Wrap(y0 + ((i >> 1) & 1), octavePeriod.y);
        corners[i] = UnitFloat(Hash(octaveSeed, x, y, z0 + (i >> 2))) * 2.0f - 1.0f;
    }
    const auto lerp = [](float a, float b, float s) { return a + (b - a) * s; };
    const float y0z0 = lerp(corners[0], corners[1], t.x), y1z0 = lerp(corners[2], corners[3], t.x);
    const float y0z1 = lerp(corners[4], corners[5], t.x), y1z1 = lerp(corners[6], corners[7], t.x);
    return lerp(lerp(y0z0, y1z0, t.y), lerp(y0z1, y1z1, t.y), t.z);
}

float Noise::Gradient(glm::vec2 p) const { return Gradient(p, seed, period); }

float Noise::Gradient(glm::vec2 p, std::uint32_t octaveSeed, glm::ivec2 octavePeriod) const {
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    const int x0 = static_cast<int>(cell.x), y0 = static_cast<int>(cell.y);
    float dots[4];
    for (int i = 0; i < 4; ++i) {
        const int dx = i & 1, dy = i >> 1;
        // The wrapped cell goes only into the hash; the offset below uses the unwrapped corner, so
        // distances stay right across the seam.
        const std::uint32_t h =
            Hash(octaveSeed, Wrap(x0 + dx, octavePeriod.x), Wrap(y0 + dy, octavePeriod.y));
        dots[i] = glm::dot(GRADIENTS[h & 7], f - glm::vec2(dx, dy));
    }
    const float tx = Fade(f.x), ty = Fade(f.y);
    // At a cell's centre, four diagonal gradients pointing inwards give 0.7071 each, which the
    // final factor brings to about 1.
    const float bottom = dots[0] + (dots[1] - dots[0]) * tx;
    const float top = dots[2] + (dots[3] - dots[2]) * tx;
    // Scaled so that the extremes reach about +-1.
    return 1.4142f * (bottom + (top - bottom) * ty);
}

// Needs at least one octave, as the sum is divided by the total amplitude: three octaves at gain
// 0.5 total 1 + 0.5 + 0.25 = 1.75.
float Noise::Fbm(glm::vec2 p, int octaves, float gain) const {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    glm::ivec2 octavePeriod = period;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * Gradient(p, OctaveSeed(seed, octave), octavePeriod);
        total += amplitude;
        amplitude *= gain;
        p *= 2.0f;
        // Doubles along with p: a period of 4 becomes 8 cells in the second octave, still 4 units
        // of the original p.
        octavePeriod *= 2;
    }
    return sum / total;
}

float Noise::Fbm(glm::vec3 p, int octaves, float gain) const {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * Value(p, OctaveSeed(seed, octave), glm::ivec2(0));
        total += amplitude;
        amplitude *= gain;
        p *= 2.0f;
    }
    return sum / total;
}

}  // namespace scenes::content
