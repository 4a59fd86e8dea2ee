/*
 * Checks the overlay's one-line status against a test record holding only a name, a phase and the
 * times measured so far. The phase decides which list of times is filled, and with it the unit and
 * wording expected.
 */
#include <gtest/gtest.h>

#include "app/RunRecorder.h"
#include "app/TestOverlay.h"

namespace {

using Phase = Kestrum::Benchmark::RunObserver::Phase;

TEST(TestOverlay, TheStatusLineGivesThePhaseItsLiveRateAndTheTimeLeft) {
    struct Case {
        Phase phase;
        std::vector<float> times;  // on-screen frames or tiles, ms
        double secondsLeft;
        const char* says;
    };
    // The last ten frames take 2500 ms, giving 4.0 fps; all thirty would take 22500 ms and give
    // 1.3 fps.
    std::vector<float> slowThenSteady(20, 1000.0f);
    slowThenSteady.insert(slowThenSteady.end(), 10, 250.0f);  // only the last ten count
    // Tile rates are count over total time: 3 tiles in 1000 ms give 3.0. Seconds left are rounded,
    // and -0.3 shows as 0.
    const Case cases[] = {
        {Phase::OnScreen, {}, 23.6, "on-screen flight | 24 s left"},
        {Phase::OnScreen, slowThenSteady, 12.2, "on-screen flight | 4.0 fps | 12 s left"},
        {Phase::OffScreen,
         {},
         15.0,
         "off-screen: 1920x1080 tiles filling the mosaic | 0 measured | 0.0 tiles/s | 15 s left"},
        {Phase::OffScreen,
         {250.0f, 250.0f, 500.0f},
         14.0,
         "off-screen: 1920x1080 tiles filling the mosaic | 3 measured | 3.0 tiles/s | 14 s left"},
        {Phase::OffScreen,
         {400.0f},
         -0.3,
         "off-screen: 1920x1080 tiles filling the mosaic | 1 measured | 2.5 tiles/s | 0 s left"},
    };
    // Shared by all cases, so text left over from the previous one would fail the comparison.
    std::string status;
    for (const Case& c : cases) {
        lumo::player::TestRecord test;
        test.name = "Brinefall";
        test.phase = c.phase;
        (c.phase == Phase::OnScreen ? test.onScreenFrames : test.tiles) = c.times;
        lumo::player::WriteOverlayStatus(test, c.secondsLeft, status);
        EXPECT_EQ(status, c.says);
    }
}

}  // namespace
