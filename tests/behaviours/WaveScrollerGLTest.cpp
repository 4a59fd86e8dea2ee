/*
 * Runs a water surface through ten seconds of engine time, then compares both texture offsets on
 * the material the renderer draws with against speed times time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "behaviours/WaveScroller.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/render/MeshRenderer.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

using lumo::gfx::Material;

// The offsets are the engine's time times the speeds, set afresh each frame on the renderer's
// own material; the shared one keeps its offsets.
TEST(WaveScrollerGLTest, TheOffsetsAreTheTimeTimesTheSpeeds) {
    lumo::test::GLFixture::Context();
    lumo::test::TestEngine world;  // 0.02 s a frame
    auto shared = std::make_shared<Material>(lumo::gfx::Shader::Find("Water"));
    lumo::GameObject& sea = world.ActiveScene().CreateObject("Sea");
    auto& renderer = sea.AddComponent<lumo::MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    auto& scroller = sea.AddComponent<WaveScroller>();
    scroller.scrollSpeed1 = {0.05f, 0.0f};
    scroller.scrollSpeed2 = {-0.01f, 0.02f};
    while (lumo::Time::TimeSinceStart() < 10.0 - 1e-6) world.RunFrames(1);
    // The loop's margin of 1e-6 keeps rounding in the summed steps from adding a frame, which
    // would shift the first offset by 0.001.
    ASSERT_NEAR(lumo::Time::TimeSinceStart(), 10.0, 1e-6);
    const Material& own = *renderer.MaterialFor(0);
    // Fatal, because with one material for both, the last check would contradict the first.
    ASSERT_NE(&own, shared.get());
    // 0.05 x 10 s = 0.5; the y speed is zero, so that offset can be compared exactly.
    EXPECT_NEAR(own.GetTextureOffset("_MainTex").x, 0.5f, 1e-5f);
    EXPECT_EQ(own.GetTextureOffset("_MainTex").y, 0.0f);
    EXPECT_NEAR(own.GetTextureOffset("_DetailAlbedoMap").x, -0.1f, 1e-5f);
    EXPECT_NEAR(own.GetTextureOffset("_DetailAlbedoMap").y, 0.2f, 1e-5f);
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), glm::vec2(0.0f));
}

}  // namespace
