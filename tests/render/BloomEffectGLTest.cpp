#include <gtest/gtest.h>

#include "engine/gfx/RenderTargetPool.h"
#include "engine/render/effects/Bloom.h"
#include "render/EffectScene.h"

namespace lumo::test {
namespace {

class BloomEffectGLTest : public EffectScene {};

// A small spot eight times brighter than white on a dim grey: bloom lifts the pixels around
// it, most near it, and leaves the far corners as they were.
TEST_F(BloomEffectGLTest, ItBrightensPixelsAroundABrightSpotAndLeavesFarPixelsAlone) {
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    AddBox({0, 0, 10}, glm::vec3(0.5f), {8, 8, 8, 1});
    const std::vector<std::uint8_t> plain = Render();
    Bloom& bloom = camera->GetGameObject().AddComponent<Bloom>();
    const std::vector<std::uint8_t> bloomed = Render();
    Save(plain, "bloom-off");
    Save(bloomed, "bloom-on");

    const int c = SIZE / 2;
    EXPECT_EQ(At(plain, c + 5, c)[0], 51);  // the spot is about 3 pixels across
    EXPECT_GT(At(bloomed, c + 5, c)[0], 51 + 20);
    EXPECT_GT(At(bloomed, c, c + 5)[0], 51 + 20);
    EXPECT_GT(At(bloomed, c + 5, c)[0], At(bloomed, c + 10, c)[0]);
    EXPECT_GT(At(bloomed, c + 10, c)[0], 51 + 4);
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63}, std::pair{63, 63}})
        EXPECT_NEAR(At(bloomed, x, y)[0], 51, 3) << x << ", " << y;

    // Nothing above the threshold: nothing changes.
    bloom.threshold = 10.0f;
    const std::vector<std::uint8_t> untouched = Render();
    EXPECT_NEAR(At(untouched, c + 5, c)[0], 51, 1);
    EXPECT_EQ(gfx::RenderTargetPool::FreeCount(), gfx::RenderTargetPool::Count());
}

// Tone mapping adds the bloom: it reaches the picture past an effect after it that changes
// the picture (the glow around the spot is not halved with it).
TEST_F(BloomEffectGLTest, ItsLightReachesThePictureThroughToneMapping) {
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    AddBox({0, 0, 10}, glm::vec3(0.5f), {8, 8, 8, 1});
    Bloom& bloom = camera->GetGameObject().AddComponent<Bloom>();
    camera->GetGameObject().AddComponent<Halve>();
    bloom.SetEnabled(false);
    const std::vector<std::uint8_t> halved = Render();
    bloom.SetEnabled(true);
    const std::vector<std::uint8_t> bloomed = Render();
    const int c = SIZE / 2;
    EXPECT_NEAR(At(halved, c + 5, c)[0], 26, 1);
    EXPECT_GT(At(bloomed, c + 5, c)[0], 26 + 20);
}

}  // namespace
}  // namespace lumo::test
