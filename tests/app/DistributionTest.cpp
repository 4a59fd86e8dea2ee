#include <gtest/gtest.h>

#include <vector>

#include "app/Distribution.h"

namespace {

using lumo::player::Distribution;
using lumo::player::Summarise;

struct Case {
    const char* name;
    std::vector<float> milliseconds;
    Distribution expected;
};

// Worked by hand: p of n sorted values at p * (n - 1), between the two ranks around it.
TEST(Distribution, PercentilesInterpolateBetweenTheNearestRanks) {
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {7.0f}, {1, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 0.0}},
        // Sorted 1 2 3 4: p50 at 1.5 -> 2.5, p95 at 2.85 -> 3.85, p99 at 2.97 -> 3.97;
        // mean 2.5, variance (2.25 + 0.25 + 0.25 + 2.25) / 4 = 1.25.
        {"four, unsorted", {4.0f, 1.0f, 3.0f, 2.0f}, {4, 1.0, 2.5, 3.85, 3.97, 4.0, 2.5, 1.118034}},
        // 10 20 ... 100 and 1000: p50 at 5 -> 60, p95 at 9.5 -> 100 + 0.5 * 900 = 550,
        // p99 at 9.9 -> 100 + 0.9 * 900 = 910; mean 1550 / 11.
        {"an outlier",
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 1000},
         {11, 10.0, 60.0, 550.0, 910.0, 1000.0, 140.909091, 273.045269}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Distribution d = Summarise(c.milliseconds);
        EXPECT_EQ(d.count, c.expected.count);
        EXPECT_NEAR(d.min, c.expected.min, 1e-4);
        EXPECT_NEAR(d.p50, c.expected.p50, 1e-4);
        EXPECT_NEAR(d.p95, c.expected.p95, 1e-4);
        EXPECT_NEAR(d.p99, c.expected.p99, 1e-4);
        EXPECT_NEAR(d.max, c.expected.max, 1e-4);
        EXPECT_NEAR(d.mean, c.expected.mean, 1e-4);
        EXPECT_NEAR(d.standardDeviation, c.expected.standardDeviation, 1e-3);
    }
}

}  // namespace
