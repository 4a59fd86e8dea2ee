/*
 * Checks the statistics taken over the scores of repeated rounds, first as numbers and then as the
 * text cells made from them. Spread's result goes straight into SpreadCells, so the cells are
 * tested on computed values rather than on hand-made ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/Repeats.h"

namespace {

using lumo::player::Spread;

// Worked by hand: the cv is the sample standard deviation over the mean.
TEST(Repeats, TheSpreadOfTheRoundsScores) {
    struct Case {
        std::vector<int32_t> scores;
        double median;
        int32_t min, max;
        // Empty where there is no mean to divide by: no scores, or a mean of zero as for {0, 0}. A
        // single score has 0.0 instead.
        std::optional<double> cvPercent;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {{}, 0.0, 0, 0, std::nullopt, {"-", "-", "-", "-"}},
        {{1200}, 1200.0, 1200, 1200, 0.0, {"1200", "1200", "1200", "0.0 %"}},
        // mean 100, squares 200 over 2: sd 10
        {{110, 90, 100}, 100.0, 90, 110, 10.0, {"100", "90", "110", "10.0 %"}},
        // mean 2.5, squares 5 over 3
        {{4, 1, 3, 2}, 2.5, 1, 4, 51.639777949, {"2.5", "1", "4", "51.6 %"}},
        {{0, 0}, 0.0, 0, 0, std::nullopt, {"0", "0", "0", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.scores));
        const lumo::player::ScoreSpread spread = Spread(c.scores);
        EXPECT_EQ(spread.rounds, static_cast<int>(c.scores.size()));
        EXPECT_DOUBLE_EQ(spread.median, c.median);
        EXPECT_EQ(spread.min, c.min);
        EXPECT_EQ(spread.max, c.max);
        // Must stop the test on a mismatch, because the next check dereferences the spread's own
        // optional.
        ASSERT_EQ(spread.cvPercent.has_value(), c.cvPercent.has_value());
        if (c.cvPercent) {
            EXPECT_NEAR(*spread.cvPercent, *c.cvPercent, 1e-6);
        }
        EXPECT_EQ(lumo::player::SpreadCells(spread), c.cells);
    }
}

}  // namespace
