/*
 * Checks in a GL context that components showing a list of textures in turn keep to their rate,
 * and that they warn when their settings cannot run. Frames and fps are set right after a
 * component is added, since its start comes with the next RunFrames. The caustics are judged by
 * matching the light's cookie against the frame list, the emissive books by their warnings and,
 * for the one with frames, by its missing timer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "behaviours/AnimatedCaustics.h"
#include "behaviours/AnimatedEmissive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using lumo::LogChannel;
using lumo::gfx::Texture;

class FlipBookGLTest : public lumo::test::GLFixture {
protected:
    // The texels are never looked at: the handles alone tell the frames apart.
    static std::vector<std::shared_ptr<Texture>> Frames(int count) {
        std::vector<std::shared_ptr<Texture>> frames;
        for (int i = 0; i < count; ++i)
            frames.push_back(std::make_shared<Texture>(lumo::gfx::TextureDesc{
                .width = 1, .height = 1, .name = "frame " + std::to_string(i)}));
        return frames;
    }
    // Which of the frames the cookie shows, -1 none of them.
    int Shown(const std::vector<std::shared_ptr<Texture>>& frames) const {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (light->cookie == frames[i]->Handle()) return static_cast<int>(i);
        return -1;
    }

    // Initialised from top to bottom: the object needs the world's scene and the light needs the
    // object, so keep this order.
    lumo::test::TestEngine world;  // 0.02 s a frame
    lumo::GameObject& object = world.ActiveScene().CreateObject("Caustics");
    lumo::Light* light = &object.AddComponent<lumo::Light>();
};

// At 30 fps a frame is shown at the start and every 1/30 s after: over frames of 0.02 s each
// engine frame shows at most one new one, in the order 0, 1, 2, 3, 0, 1, ...
TEST_F(FlipBookGLTest, TheCausticsCookieRunsThroughItsFramesAtItsRate) {
    auto& caustics = object.AddComponent<AnimatedCaustics>();
    caustics.frames = Frames(4);
    world.RunFrames(1);
    std::vector<int> shown{Shown(caustics.frames)};
    const double start = lumo::Time::TimeSinceStart();
    // Time moves in steps of 0.02 s, so the loop ends at 0.52 s. That is 15.6 frame times at 30
    // fps, short of the 16th change at 0.533 s.
    while (lumo::Time::TimeSinceStart() - start < 0.51) {
        world.RunFrames(1);
        if (Shown(caustics.frames) != shown.back()) shown.push_back(Shown(caustics.frames));
    }
    // 0.51 s: the start's frame and 15 more.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST_F(FlipBookGLTest, FlipBooksThatCannotRunWarnOnceAndStartNoTimer) {
    auto renderer = [&](lumo::GameObject& on) {
        on.AddComponent<lumo::MeshRenderer>().SetSharedMaterial(
            std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Standard")));
    };
    lumo::GameObject& embers = world.ActiveScene().CreateObject("Embers");
    renderer(embers);
    embers.AddComponent<AnimatedEmissive>();  // no frames
    lumo::GameObject& still = world.ActiveScene().CreateObject("Still Embers");
    renderer(still);
    auto& stillEmbers = still.AddComponent<AnimatedEmissive>();
    stillEmbers.frames = Frames(2);
    stillEmbers.fps = 0.0f;
    auto& caustics = object.AddComponent<AnimatedCaustics>();
    caustics.frames = Frames(3);
    caustics.fps = -5.0f;
    lumo::GameObject& empty = world.ActiveScene().CreateObject("No Caustics");
    empty.AddComponent<lumo::Light>();
    auto& idle = empty.AddComponent<AnimatedCaustics>();  // no frames: idle, as it should be

    // The list is compared whole, so a warning repeated over the ten frames would fail, as would
    // one from the caustics without frames. Its order is that in which the components were added.
    lumo::test::LogCapture log;
    world.RunFrames(10);
    EXPECT_EQ(log.Texts(LogChannel::Warning),
              (std::vector<std::string>{
                  "AnimatedEmissive on 'Embers' has no frames: it stays idle",
                  "AnimatedEmissive on 'Still Embers' has fps 0.000000: it keeps its first frame",
                  "AnimatedCaustics on 'Caustics' has fps -5.000000: it keeps its first frame"}));
    // Even with a negative rate the first frame reaches the light.
    EXPECT_EQ(Shown(caustics.frames), 0);
    for (const lumo::Behaviour* book :
         {static_cast<lumo::Behaviour*>(&stillEmbers), static_cast<lumo::Behaviour*>(&caustics),
          static_cast<lumo::Behaviour*>(&idle)})
        EXPECT_FALSE(book->IsInvoking("NextFrame")) << book->Type().Name();
}

}  // namespace
