#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FramePacer.h"

namespace {

TEST(FramePacer, SleepsTheRestOfThePeriodAndRestartsAfterALongFrame) {
    lumo::SteppedClock clock;
    std::vector<double> sleeps;
    lumo::FramePacer pacer(clock, [&](double seconds) {
        sleeps.push_back(seconds);
        clock.Advance(seconds);
    });
    pacer.Pace(20);       // the first frame sets the schedule
    clock.Advance(0.01);  // a 10 ms frame sleeps the other 40 ms
    pacer.Pace(20);
    clock.Advance(0.5);  // a long frame: no sleep, and no rush afterwards
    pacer.Pace(20);
    clock.Advance(0.01);
    pacer.Pace(20);
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_NEAR(sleeps[0], 0.04, 1e-9);
    EXPECT_NEAR(sleeps[1], 0.04, 1e-9);
}

}  // namespace
