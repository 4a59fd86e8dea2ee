#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "app/PassTimer.h"
#include "app/RunRecorder.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/Light.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/GlobalFog.h"
#include "render/EffectScene.h"

namespace lumo::test {
namespace {

using player::PassTimes;

// A lit box over a floor, with shadows, bloom and fog with depth of field, rendered as the
// off-screen tiles do: the camera's render, then its picture drawn into a mosaic.
class PassTimerGLTest : public EffectScene {
protected:
    void SetUp() override {
        EffectScene::SetUp();
        flat = std::make_shared<gfx::Material>(gfx::Shader::Find("Standard"));
        AddBox({0, -2, 10}, {20, 1, 20}, {1, 1, 1, 1});
        AddBox({0, 0, 10}, glm::vec3(1.0f), {8, 8, 8, 1});
        GameObject& sun = world.ActiveScene().CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({60, 30, 0});
        Light& light = sun.AddComponent<Light>();
        light.type = LightType::Directional;
        light.shadows = LightShadows::Hard;
        camera->GetGameObject().AddComponent<Bloom>();
        camera->GetGameObject().AddComponent<GlobalFog>().depthOfField = true;
        mosaic = std::make_unique<gfx::RenderTarget>(
            gfx::RenderTargetDesc{.width = SIZE, .height = SIZE, .name = "mosaic"});
    }

    void RenderTile(player::PassTimer& timer) {
        timer.TileStarting(*camera);
        camera->Render();
        timer.MosaicDrawing();
        mosaic->MakeActive();
        gfx::Renderer::DrawTexture({0, 0, SIZE / 2.0f, SIZE / 2.0f}, target->ColorTexture());
        timer.MosaicDrawn();
        timer.TileEnded();
        timer.Collect(false);
    }

    std::unique_ptr<gfx::RenderTarget> mosaic;
};

TEST_F(PassTimerGLTest, EachPassOfTheCameraRenderHasItsOwnPositiveTime) {
    std::vector<PassTimes> passes;
    std::vector<float> tiles;
    player::PassTimer timer(16);
    ASSERT_TRUE(timer.Available()) << "Mesa has GL_EXT_disjoint_timer_query";
    timer.Start(passes, tiles);
    RenderPassObserver::Set(&timer);
    constexpr int TILES = 10;  // more than the timers in flight
    for (int i = 0; i < TILES; ++i) RenderTile(timer);
    timer.Collect(true);
    RenderPassObserver::Set(nullptr);
    Save(Read(), "pass-timer-tile");

    ASSERT_EQ(tiles.size(), std::size_t{TILES});
    std::vector<std::string> names;
    for (const PassTimes& pass : passes) names.push_back(pass.name);
    // The focus blur is timed apart from the rest of the fog's pass, which goes on after it.
    EXPECT_EQ(names, (std::vector<std::string>{"shadow maps", "scene", "Bloom", "GlobalFog",
                                               "depth of field", "tone mapping", "mosaic"}));
    for (int tile = 0; tile < TILES; ++tile) {
        float passSum = 0.0f;
        for (const PassTimes& pass : passes) {
            ASSERT_EQ(pass.milliseconds.size(), std::size_t{TILES}) << pass.name;
            EXPECT_GT(pass.milliseconds[tile], 0.0f) << pass.name << " of tile " << tile;
            passSum += pass.milliseconds[tile];
        }
        EXPECT_LE(passSum, tiles[tile] * 1.0001f) << "tile " << tile;
    }
}

// Without --pass-times, no camera is observed and no pass timer is made; with it, one is.
TEST_F(PassTimerGLTest, TheRecorderTimesPassesOnlyWhenAsked) {
    for (const bool timePasses : {false, true}) {
        SCOPED_TRACE(timePasses);
        player::RunRecorder recorder(false, timePasses, {});
        recorder.PhaseStarted("Brinefall", Kestrum::Benchmark::RunObserver::Phase::OffScreen);
        EXPECT_EQ(RenderPassObserver::Current() != nullptr, timePasses);
        EXPECT_EQ(recorder.Tests().front().passTimesTaken, timePasses);
    }
    EXPECT_EQ(RenderPassObserver::Current(), nullptr) << "a recorder that goes stops observing";
}

}  // namespace
}  // namespace lumo::test
