/*
 * Checks Psnr, which rates two RGBA8 buffers in decibels, and Shrink, which averages square
 * blocks, on pictures small enough to work out by hand. Both must also throw on sizes that do not
 * fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "app/FrameComparison.h"

namespace {

using lumo::player::IDENTICAL_PSNR;
using lumo::player::Psnr;
using lumo::player::Shrink;

// A 2x2 RGBA8 picture of one grey, opaque.
std::vector<std::uint8_t> Grey(std::uint8_t value) {
    std::vector<std::uint8_t> rgba(2 * 2 * 4, value);
    // The fill above wrote alpha too, so bytes 3, 7, 11 and 15 are set back to opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return rgba;
}

TEST(FrameComparison, PsnrOfKnownDifferences) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> a, b;
        double decibels;
    };
    std::vector<std::uint8_t> oneChannel = Grey(100);
    oneChannel[4 + 1] = 110;  // green of the second pixel: MSE 100 / 12, 38.92 dB
    std::vector<std::uint8_t> clear = Grey(100);
    clear[3] = 0;
    const Case cases[] = {
        {"identical", Grey(100), Grey(100), IDENTICAL_PSNR},
        {"alpha is not compared", Grey(100), clear, IDENTICAL_PSNR},
        {"one step everywhere: MSE 1", Grey(100), Grey(101), 20.0 * std::log10(255.0)},
        {"one channel of one pixel", Grey(100), oneChannel, 38.922616069155},
        {"black against white", Grey(0), Grey(255), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both argument orders must give the same figure, as a squared difference has no sign.
        EXPECT_NEAR(Psnr(c.a, c.b), c.decibels, 1e-9);
        EXPECT_NEAR(Psnr(c.b, c.a), c.decibels, 1e-9);
    }
    // 16 bytes against 64: buffers of unequal length must throw.
    EXPECT_THROW(Psnr(Grey(100), std::vector<std::uint8_t>(4 * 4 * 4)), std::exception);
}

TEST(FrameComparison, ShrinkAveragesEachBlockRounded) {
    // 4x2 picture, rows bottom-up: the left 2x2 block holds reds 0, 1, 2, 4 (mean 1.75), the
    // right one 200 everywhere.
    std::vector<std::uint8_t> rgba(4 * 2 * 4, 200);
    const std::uint8_t reds[] = {0, 1, 2, 4};
    // Only red bytes change: i = 2 lands on byte 16, the first pixel of the second row, and i = 3
    // on byte 20.
    for (int i = 0; i < 4; ++i) rgba[((i / 2) * 4 + i % 2) * 4] = reds[i];
    const std::vector<std::uint8_t> shrunk = Shrink(rgba, 4, 2, 2);
    // 1.75 must round to 2, where truncation would give 1.
    EXPECT_EQ(shrunk, (std::vector<std::uint8_t>{2, 200, 200, 200, 200, 200, 200, 200}));
    // Blocks of 3 divide neither 4 nor 2.
    EXPECT_THROW(Shrink(rgba, 4, 2, 3), std::exception);
}

}  // namespace
