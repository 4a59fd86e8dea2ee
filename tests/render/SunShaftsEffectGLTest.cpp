#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/RenderTargetPool.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/SunShafts.h"
#include "render/EffectScene.h"

namespace lumo::test {
namespace {

class SunShaftsEffectGLTest : public EffectScene {
protected:
    // The sun a little right of the middle (pixel 41, 32) on a black sky, and a box between it
    // and the sky to its left.
    SunShafts& AddShafts() {
        const float right = 0.3f * std::tan(glm::radians(30.0f));  // 0.3 of the half width
        GameObject& sun = world.ActiveScene().CreateObject("Sun");
        sun.GetTransform().LookAt({-right, 0, -1});  // its light travels back towards the eye
        AddBox({-0.1f * std::tan(glm::radians(30.0f)) * 10, 0, 10}, {1.2f, 1.2f, 1},
               {0, 0, 0, 1});
        SunShafts& shafts = camera->GetGameObject().AddComponent<SunShafts>();
        shafts.sunTransform = &sun.GetTransform();
        shafts.sunColor = {1, 1, 1, 1};
        return shafts;
    }
};

// A sky pixel above the sun brightens along its clear ray; one as far to the left, whose ray
// to the sun passes the box, brightens much less.
TEST_F(SunShaftsEffectGLTest, ItBrightensPixelsAlongTheRayFromTheSun) {
    SunShafts& shafts = AddShafts();
    shafts.SetEnabled(false);
    const std::vector<std::uint8_t> plain = Render();
    shafts.SetEnabled(true);
    const std::vector<std::uint8_t> lit = Render();
    Save(plain, "sunshafts-off");
    Save(lit, "sunshafts-on");

    const int clear = At(lit, 41, 54)[0];   // 22 pixels above the sun
    const int shaded = At(lit, 19, 32)[0];  // 22 pixels left, behind the box
    EXPECT_EQ(At(plain, 41, 54)[0], 0);
    EXPECT_EQ(At(plain, 19, 32)[0], 0);
    EXPECT_GT(At(lit, 41, 32)[0], 200);  // the sun itself
    EXPECT_GT(clear, 40);
    EXPECT_LT(shaded, clear / 2);
}

// Tone mapping adds the shafts: they reach the picture beside bloom's light, and past an
// effect after them that changes the picture (the shafts are not halved).
TEST_F(SunShaftsEffectGLTest, TheShaftsReachThePictureThroughToneMapping) {
    AddShafts();
    const std::vector<std::uint8_t> lit = Render();
    camera->GetGameObject().AddComponent<Bloom>();
    camera->GetGameObject().AddComponent<Halve>();
    const std::vector<std::uint8_t> stacked = Render();
    EXPECT_GT(At(lit, 41, 54)[0], 40);
    EXPECT_NEAR(At(stacked, 41, 54)[0], At(lit, 41, 54)[0], 3);
    EXPECT_EQ(gfx::RenderTargetPool::FreeCount(), gfx::RenderTargetPool::Count());
}

}  // namespace
}  // namespace lumo::test
