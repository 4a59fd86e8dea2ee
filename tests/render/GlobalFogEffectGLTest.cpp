#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/RenderSettings.h"
#include "engine/render/effects/GlobalFog.h"
#include "render/EffectScene.h"

namespace lumo::test {
namespace {

class GlobalFogEffectGLTest : public EffectScene {
protected:
    void TearDown() override {
        RenderSettings::fogColor = savedColor;
        EffectScene::TearDown();
    }
    GlobalFog& AddFog() {
        RenderSettings::fogColor = {0, 0, 1, 1};
        return camera->GetGameObject().AddComponent<GlobalFog>();
    }
    // How far a pixel's red went from the box's 1 towards the fog's 0.
    static float FogAt(const std::vector<std::uint8_t>& pixels, int x, int y) {
        return 1.0f - At(pixels, x, y)[0] / 255.0f;
    }
    // The steepest step of red between neighbours of row y from x0 to x1.
    static int SteepestStep(const std::vector<std::uint8_t>& pixels, int y, int x0, int x1) {
        int steepest = 0;
        for (int x = x0 + 1; x <= x1; ++x)
            steepest = std::max(steepest, std::abs(At(pixels, x, y)[0] - At(pixels, x - 1, y)[0]));
        return steepest;
    }

    const glm::vec4 savedColor = RenderSettings::fogColor;
};

// A near box and a far one of the same colour: linear distance fog, ending at half the far
// plane (50), takes each by its distance from the eye.
TEST_F(GlobalFogEffectGLTest, DistanceFogPullsFarPixelsTowardsTheFogColour) {
    AddBox({-1.2f, 0, 4.5f}, glm::vec3(1), {1, 0, 0, 1});  // front face at 4
    AddBox({12, 0, 40}, glm::vec3(8), {1, 0, 0, 1});       // front face at 36
    GlobalFog& fog = AddFog();
    fog.heightFog = false;
    fog.endDistanceNormalized = 0.5f;
    const std::vector<std::uint8_t> pixels = Render();
    Save(pixels, "fog-distance");

    const int c = SIZE / 2;
    // Through the middle of each face: sqrt(4^2 + 1.2^2) / 50 and sqrt(36^2 + 12^2) / 50.
    EXPECT_NEAR(FogAt(pixels, c - 16, c), std::hypot(4.0f, 1.2f) / 50, 0.03f);
    EXPECT_NEAR(FogAt(pixels, c + 16, c), std::hypot(36.0f, 12.0f) / 50, 0.03f);
    EXPECT_NEAR(At(pixels, c + 16, c)[2], 255 * std::hypot(36.0f, 12.0f) / 50, 8);
}

// Two boxes 20 away, one below the fog height and one above, with the eye 1 above it: only the
// lower one is in the fog, by the 3/4 of its ray below the height.
TEST_F(GlobalFogEffectGLTest, HeightFogGathersBelowTheFogHeight) {
    camera->GetTransform().SetPosition({0, 1, 0});
    AddBox({0, -3, 20}, glm::vec3(3), {1, 0, 0, 1});
    AddBox({0, 5, 20}, glm::vec3(3), {1, 0, 0, 1});
    GlobalFog& fog = AddFog();
    fog.distanceFog = false;
    fog.height = 0.0f;
    fog.heightDensityNormalized = 0.1f;
    fog.maxHeightDensity = 0.5f;
    const std::vector<std::uint8_t> pixels = Render();
    Save(pixels, "fog-height");

    const int c = SIZE / 2;
    const int lowY = c - 11, highY = c + 11;  // 4 below and 4 above the eye, 18.5 away
    const float lowDistance = std::hypot(18.5f, 4.0f);
    EXPECT_NEAR(FogAt(pixels, c, lowY), 1 - std::exp(-0.05f * lowDistance * 0.75f), 0.04f);
    EXPECT_NEAR(FogAt(pixels, c, highY), 0.0f, 0.01f);
}

TEST_F(GlobalFogEffectGLTest, TheFogMessagesClampToTheirRange) {
    GlobalFog& fog = AddFog();
    GameObject& eye = camera->GetGameObject();
    EXPECT_TRUE(eye.SendMessage("SetFogHeightDensityNormalized", 5.0f));
    EXPECT_EQ(fog.heightDensityNormalized, 1.0f);
    eye.SendMessage("SetFogHeightDensityNormalized", -2.0f);
    EXPECT_EQ(fog.heightDensityNormalized, GlobalFog::MIN_NORMALIZED);
    eye.SendMessage("SetFogHeightDensityNormalized", 0.25f);
    EXPECT_EQ(fog.heightDensityNormalized, 0.25f);
    EXPECT_TRUE(eye.SendMessage("SetFogEndDistanceNormalized", 0.0f));
    EXPECT_EQ(fog.endDistanceNormalized, GlobalFog::MIN_NORMALIZED);
    eye.SendMessage("SetFogEndDistanceNormalized", 1.5f);
    EXPECT_EQ(fog.endDistanceNormalized, 1.0f);
    eye.SendMessage("SetFogEndDistanceNormalized", 0.3f);
    EXPECT_EQ(fog.endDistanceNormalized, 0.3f);

    // The end drawn in: a box 10 away goes from a tenth fogged to all fog.
    AddBox({0, 0, 10.5f}, glm::vec3(4), {1, 0, 0, 1});
    fog.heightFog = false;
    eye.SendMessage("SetFogEndDistanceNormalized", 1.0f);
    EXPECT_NEAR(FogAt(Render(), SIZE / 2, SIZE / 2), 0.1f, 0.03f);
    eye.SendMessage("SetFogEndDistanceNormalized", 0.05f);
    EXPECT_NEAR(FogAt(Render(), SIZE / 2, SIZE / 2), 1.0f, 0.01f);
}

// With the focus on a near box, its edge stays as sharp as drawn while a far box's edge
// spreads.
TEST_F(GlobalFogEffectGLTest, TheFocusPointKeepsItsDepthSharpAndBlursOthers) {
    AddBox({-1.2f, 0, 4.5f}, glm::vec3(1), {1, 0, 0, 1});
    AddBox({12, 0, 40}, glm::vec3(8), {1, 0, 0, 1});
    const std::vector<std::uint8_t> drawn = Render();
    GlobalFog& fog = AddFog();
    fog.distanceFog = fog.heightFog = false;
    fog.depthOfField = true;
    fog.focusPoint = (4.0f - camera->nearClipPlane) /
                     (camera->farClipPlane - camera->nearClipPlane);  // the near box's face
    fog.focusRange = 0.05f;
    const std::vector<std::uint8_t> focused = Render();
    Save(drawn, "focus-off");
    Save(focused, "focus-on");

    const int c = SIZE / 2;
    EXPECT_GT(SteepestStep(drawn, c, 0, c), 250);
    EXPECT_GT(SteepestStep(drawn, c, c, SIZE - 1), 250);
    EXPECT_GT(SteepestStep(focused, c, 0, c), 250);
    EXPECT_LT(SteepestStep(focused, c, c, SIZE - 1), 160);
    EXPECT_EQ(At(focused, c - 16, c)[0], 255);
}

// Fog and depth of field are one pass: with both on, the far box is fogged by its distance as
// without the blur, and its edge spreads while the near one in focus stays sharp.
TEST_F(GlobalFogEffectGLTest, TheFogReachesThePictureInTheDepthOfFieldPass) {
    AddBox({-1.2f, 0, 4.5f}, glm::vec3(1), {1, 0, 0, 1});
    AddBox({12, 0, 40}, glm::vec3(8), {1, 0, 0, 1});
    GlobalFog& fog = AddFog();
    fog.heightFog = false;
    fog.endDistanceNormalized = 0.5f;
    fog.depthOfField = true;
    fog.focusPoint = (4.0f - camera->nearClipPlane) /
                     (camera->farClipPlane - camera->nearClipPlane);
    fog.focusRange = 0.05f;
    const std::vector<std::uint8_t> pixels = Render();
    Save(pixels, "fog-focus");

    const int c = SIZE / 2;
    EXPECT_NEAR(FogAt(pixels, c - 16, c), std::hypot(4.0f, 1.2f) / 50, 0.03f);
    EXPECT_NEAR(FogAt(pixels, c + 16, c), std::hypot(36.0f, 12.0f) / 50, 0.03f);
    EXPECT_NEAR(At(pixels, c + 16, c)[2], 255 * std::hypot(36.0f, 12.0f) / 50, 8);
    EXPECT_GT(SteepestStep(pixels, c, 0, c), 225);  // the near box fogged by 8 %: red 234
    EXPECT_LT(SteepestStep(pixels, c, c, SIZE - 1), 160);
}

}  // namespace
}  // namespace lumo::test
