#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "render/EffectScene.h"

namespace lumo::test {
namespace {

class AmbientOcclusionEffectGLTest : public EffectScene {
protected:
    // Looking down at the crease of a wall standing on a floor, both one flat grey.
    void AddCrease() {
        camera->GetTransform().SetPosition({0, 2, 0});
        camera->GetTransform().SetEulerAngles({glm::degrees(std::atan(2.0f / 6.0f)), 0, 0});
        AddBox({0, -0.5f, 5}, {20, 1, 20}, {0.6f, 0.6f, 0.6f, 1});  // floor, top at y = 0
        AddBox({0, 2, 6.5f}, {20, 4, 1}, {0.6f, 0.6f, 0.6f, 1});    // wall, face at z = 6
    }
};

// A wall standing on a floor, both one flat grey, seen from 2 above the floor looking down at
// the crease between them: the crease darkens; the open floor near the eye and the wall's top
// keep their grey.
TEST_F(AmbientOcclusionEffectGLTest, ItDarkensACreaseAndNotAFlatFloor) {
    AddCrease();
    const std::vector<std::uint8_t> plain = Render();
    camera->GetGameObject().AddComponent<ScreenSpaceAmbientOcclusion>().radius = 1.0f;
    const std::vector<std::uint8_t> occluded = Render();
    Save(plain, "ao-off");
    Save(occluded, "ao-on");

    const int c = SIZE / 2;  // the crease runs along the middle row
    const int grey = At(plain, c, 4)[0];
    ASSERT_EQ(At(plain, c, c - 1)[0], grey);
    ASSERT_EQ(At(plain, c, c + 1)[0], grey);
    for (int x : {8, c, 56}) {
        SCOPED_TRACE(x);
        for (int y = c - 1; y <= c + 1; ++y) EXPECT_LT(At(occluded, x, y)[0], grey - 25) << y;
        EXPECT_NEAR(At(occluded, x, 4)[0], grey, 2);   // open floor
        EXPECT_NEAR(At(occluded, x, 60)[0], grey, 2);  // the wall, far from the floor
    }
}

// The occlusion is applied in the tone-mapping pass: it reaches the picture through every tone
// mapper, and through an effect after it that changes the picture (the picture it passes on
// is the one it read).
TEST_F(AmbientOcclusionEffectGLTest, ItsOcclusionReachesThePictureThroughToneMapping) {
    AddCrease();
    camera->GetGameObject().AddComponent<ScreenSpaceAmbientOcclusion>().radius = 1.0f;
    camera->GetGameObject().AddComponent<Halve>();
    const int c = SIZE / 2;
    for (ToneMapper mapper : {ToneMapper::Clamp, ToneMapper::Reinhard, ToneMapper::ACES}) {
        SCOPED_TRACE(static_cast<int>(mapper));
        camera->toneMapper = mapper;
        const std::vector<std::uint8_t> picture = Render();
        const int open = At(picture, c, 4)[0];
        EXPECT_GT(open, 40);
        EXPECT_LT(At(picture, c, c)[0], open * 0.85f);
    }
}

}  // namespace
}  // namespace lumo::test
