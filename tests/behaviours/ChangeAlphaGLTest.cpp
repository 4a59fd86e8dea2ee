#include <gtest/gtest.h>

#include <algorithm>

#include "behaviours/ChangeAlpha.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

class ChangeAlphaGLTest : public lumo::test::GLFixture {
protected:
    lumo::test::TestEngine world;  // 0.02 s a frame
    lumo::GameObject& glare = world.ActiveScene().CreateObject("Glare");
};

// From alpha 0.5 the sprite steps up to 1.5 while the path camera's flares are off, holds,
// turns the flares back on, steps down to 0.5 and is hidden.
TEST_F(ChangeAlphaGLTest, TheGlareRisesByOneHoldsAndFallsWhileTheFlaresPause) {
    auto& sprite = glare.AddComponent<lumo::SpriteRenderer>();
    sprite.color = {1.0f, 0.9f, 0.7f, 0.5f};
    sprite.SetEnabled(false);
    glare.AddComponent<ChangeAlpha>();
    auto& flares =
        world.ActiveScene().CreateObject("_Camera_forPath").AddComponent<lumo::FlareLayer>();
    world.RunFrames(1);

    glare.SendMessage("OnChangeAlpha");
    EXPECT_TRUE(sprite.Enabled());
    EXPECT_FLOAT_EQ(sprite.color.a, 0.6f);  // the first step at once
    EXPECT_FALSE(flares.Enabled());
    float highest = sprite.color.a;
    bool flaresOffAtTheTop = true;
    const double start = lumo::Time::TimeSinceStart();
    while (sprite.Enabled() && lumo::Time::TimeSinceStart() - start < 3.0) {
        world.RunFrames(1);
        highest = std::max(highest, sprite.color.a);
        if (sprite.color.a > 1.49f) flaresOffAtTheTop = flaresOffAtTheTop && !flares.Enabled();
    }
    EXPECT_FALSE(sprite.Enabled());
    EXPECT_NEAR(highest, 1.5f, 1e-5f);
    EXPECT_TRUE(flaresOffAtTheTop);
    EXPECT_TRUE(flares.Enabled());
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-5f);
    EXPECT_EQ(sprite.color.r, 1.0f);
    // Waits of 0.03, 0.3 and 0.03 s add up to 0.9 s; at 0.02 s a frame each 0.03 s takes two.
    EXPECT_GE(lumo::Time::TimeSinceStart() - start, 0.9 - 1e-6);
}

// Without a sprite renderer nothing happens; without the path camera the glare still fades.
TEST_F(ChangeAlphaGLTest, WithoutASpriteNothingHappensWithoutTheCameraTheFadeStillRuns) {
    auto& alone = glare.AddComponent<ChangeAlpha>();
    lumo::GameObject& card = world.ActiveScene().CreateObject("Card");
    auto& sprite = card.AddComponent<lumo::SpriteRenderer>();
    sprite.color.a = 0.0f;
    card.AddComponent<ChangeAlpha>();
    world.RunFrames(1);
    lumo::test::LogCapture log;
    glare.SendMessage("OnChangeAlpha");
    card.SendMessage("OnChangeAlpha");
    EXPECT_EQ(alone.RunningTaskCount(), 0);
    world.RunFrames(20);
    EXPECT_GT(sprite.color.a, 0.99f);
    world.RunFrames(60);
    EXPECT_FALSE(sprite.Enabled());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
