#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/effects/Antialiasing.h"
#include "render/EffectScene.h"

namespace lumo::test {
namespace {

class AntialiasingEffectGLTest : public EffectScene {
protected:
    // The mean step between neighbours (in rows and columns) on either side of the edge, one
    // darker than half grey and the other not.
    static double MeanStepAcrossTheEdge(const std::vector<std::uint8_t>& pixels) {
        double sum = 0;
        int crossings = 0;
        for (int i = 0; i < SIZE; ++i)
            for (int j = 1; j < SIZE; ++j)
                for (const auto& [a, b] : {std::pair{At(pixels, j, i)[0], At(pixels, j - 1, i)[0]},
                                           std::pair{At(pixels, i, j)[0], At(pixels, i, j - 1)[0]}})
                    if ((a < 128) != (b < 128)) {
                        sum += std::abs(a - b);
                        ++crossings;
                    }
        return crossings ? sum / crossings : 0.0;
    }
};

// A white box turned 30 degrees on black: its hard staircase edge gets softer steps, and pixels
// away from the edge keep their colours.
TEST_F(AntialiasingEffectGLTest, ItLowersTheContrastAcrossAHardDiagonalEdge) {
    GameObject& box = AddBox({0, 0, 5}, {2, 2, 1}, {1, 1, 1, 1});
    box.GetTransform().SetEulerAngles({0, 0, 30});
    const std::vector<std::uint8_t> hard = Render();
    camera->GetGameObject().AddComponent<Antialiasing>();
    const std::vector<std::uint8_t> smooth = Render();
    Save(hard, "antialiasing-off");
    Save(smooth, "antialiasing-on");

    // Drawn, every step across the edge is black to white; FXAA blends a quarter of it away.
    EXPECT_GT(MeanStepAcrossTheEdge(hard), 250);
    EXPECT_LT(MeanStepAcrossTheEdge(smooth), 0.85 * 255);
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{32, 32}, std::pair{61, 61}})
        EXPECT_NEAR(At(smooth, x, y)[0], At(hard, x, y)[0], 1) << x << ", " << y;
}

// It runs on the tone-mapped picture, after every effect: an effect after it in the stack
// (which halves a box twice as bright as white into white) leaves the smoothed edge as it is.
TEST_F(AntialiasingEffectGLTest, ItSmoothsThePictureAfterTheOtherEffects) {
    GameObject& box = AddBox({0, 0, 5}, {2, 2, 1}, {2, 2, 2, 1});
    box.GetTransform().SetEulerAngles({0, 0, 30});
    camera->GetGameObject().AddComponent<Antialiasing>();
    camera->GetGameObject().AddComponent<Halve>();
    const std::vector<std::uint8_t> smooth = Render();
    EXPECT_EQ(At(smooth, 32, 32)[0], 255);
    EXPECT_LT(MeanStepAcrossTheEdge(smooth), 0.85 * 255);
}

}  // namespace
}  // namespace lumo::test
