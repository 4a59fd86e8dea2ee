/*
 * Checks the seeded generator behind Random's static functions: repeatable sequences, bounds and
 * an even spread. The tests share its state, so each seeds it first and does not depend on what
 * ran before.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace lumo {
namespace {

// Mixes the three kinds of draw, 60 values in all, so a repeat must also match when they
// alternate.
std::vector<float> Draws() {
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(Random::Value());
        draws.push_back(Random::Range(-10.0f, 10.0f));
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
    }
    return draws;
}

TEST(RandomTest, InitStateRepeatsTheSequence) {
    Random::InitState(1234);
    const std::vector<float> first = Draws();
    Random::InitState(1234);
    EXPECT_EQ(Draws(), first);
    Random::InitState(1235);
    EXPECT_NE(Draws(), first);
}

TEST(RandomTest, IntegerRangeHitsEveryValueEvenlyAndNeverTheMaximum) {
    Random::InitState(7);
    std::array<int, 7> counts{};
    constexpr int DRAWS = 70'000;
    for (int i = 0; i < DRAWS; ++i) {
        const int value = Random::Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        // Adding 3 maps the values -3 to 3 onto the indices 0 to 6.
        ++counts[value + 3];
    }
    // Expects 10'000 hits for each value, give or take 1'000.
    for (int count : counts) EXPECT_NEAR(count, DRAWS / 7, DRAWS / 70);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, FloatsStayInsideTheirBounds) {
    Random::InitState(99);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 10'000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = Random::Range(-0.1f, 0.3f);
        ASSERT_GE(ranged, -0.1f);
        ASSERT_LE(ranged, 0.3f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace lumo
