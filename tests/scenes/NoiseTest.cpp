#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/content/Noise.h"

namespace scenes::content {
namespace {

constexpr std::uint32_t PINNED_HASH = 3203368171u;

// Samples of every kind of noise at points off the lattice.
std::vector<float> Samples(const Noise& noise) {
    std::vector<float> values;
    for (int i = 0; i < 64; ++i) {
        const glm::vec2 p(i * 0.37f - 5.0f, i * 0.61f + 2.0f);
        values.insert(values.end(), {noise.Value(p), noise.Gradient(p), noise.Fbm(p, 5),
                                     noise.Fbm(glm::vec3(p, i * 0.23f), 4)});
    }
    return values;
}

// The same seed gives the same bits; another seed gives other values; all stay in range. The
// pinned hash catches a change of the mix, which would change every scene's content.
TEST(NoiseTest, SameSeedSameValuesOtherSeedOthers) {
    const std::vector<float> a = Samples(Noise(7)), again = Samples(Noise(7));
    const std::vector<float> other = Samples(Noise(8));
    EXPECT_EQ(a, again);
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_LE(std::abs(a[i]), 1.01f) << "sample " << i;
        differing += std::abs(a[i] - other[i]) > 1e-3f;
    }
    EXPECT_GT(differing, static_cast<int>(a.size()) * 9 / 10);
    EXPECT_EQ(Hash(1, 2, 3), PINNED_HASH);
    EXPECT_NE(Hash(1, 2, 3), Hash(1, 3, 2));
    EXPECT_NE(Hash(1, 2, 3), Hash(2, 2, 3));
}

// With a period, the 2D noises repeat along each axis by their own period; gradient noise is
// zero on the lattice.
TEST(NoiseTest, PeriodicNoiseRepeats) {
    const Noise noise(3, {4, 6});
    for (int i = 0; i < 32; ++i) {
        const glm::vec2 p(i * 0.29f, i * 0.53f);
        EXPECT_NEAR(noise.Value(p), noise.Value(p + glm::vec2(4, 0)), 1e-5f);
        EXPECT_NEAR(noise.Gradient(p), noise.Gradient(p + glm::vec2(0, 6)), 1e-5f);
        EXPECT_NEAR(noise.Fbm(p, 4), noise.Fbm(p + glm::vec2(4, 6), 4), 1e-5f);
    }
    EXPECT_FLOAT_EQ(noise.Gradient(glm::vec2(2, 3)), 0.0f);
}

}  // namespace
}  // namespace scenes::content
