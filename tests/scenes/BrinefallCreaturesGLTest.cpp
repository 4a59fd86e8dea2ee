/*
 * Runs one scene with skinning, particle, physics and animation systems attached to a test engine,
 * and checks the state its creatures and props have reached after simulated time. The fixture
 * builds the engine and systems, loads the scene, and puts the global render settings back
 * afterwards. The test first lets time pass, then reads component state, then renders stills from
 * the main camera, and only then runs frames again for the last check. That order matters because
 * the stills move the same camera whose position sets off the final reaction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "behaviours/Seagull.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/particles/ParticleStage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SkinningStage.h"
#include "run/SceneSettings.h"
#include "support/GLFixture.h"
#include "support/SceneLoad.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace scenes {
namespace {

using glm::vec3;
using Kestrum::Benchmark::SceneSettings;

// Brinefall with the frame systems the player runs it with, so that its bodies fall, its
// skins follow their bones and its animators and particles play.
class BrinefallCreaturesGLTest : public lumo::test::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // These two stages are constructed without an engine, so they are registered by hand,
        // while physics and animation receive the engine through their constructors. Both are in
        // place before the scene loads.
        world.engine->AddFrameSystem(lumo::FrameStage::Skinning, skinning);
        world.engine->AddFrameSystem(lumo::FrameStage::Particles, particles);
        lumo::test::LoadChainScene(world, SceneSettings::SCENE_BRINEFALL,
                                   SceneSettings::QUALITY_BRINEFALL);
    }
    void TearDown() override {
        // Mirrors the registration in SetUp with the same stage and object, while the fixture's
        // members are still alive.
        world.engine->RemoveFrameSystem(lumo::FrameStage::Skinning, skinning);
        world.engine->RemoveFrameSystem(lumo::FrameStage::Particles, particles);
        // Fog, ambient light and quality are static state shared by the whole process, so values
        // left by this scene would carry over into the next test.
        lumo::RenderSettings::fog = false;
        lumo::RenderSettings::ambientLight = glm::vec3(0.2f);
        lumo::QualitySettings::ResetForTests();
        GLFixture::TearDown();
    }

    static lumo::GameObject& Named(const char* name) {
        lumo::GameObject* object = lumo::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    void RunFor(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame. With a step of 0.02 s, 9.0
        // s gives 450 frames even if the division lands just under 450, where plain truncation
        // would give 449.
        world.RunFrames(static_cast<int>(seconds / lumo::test::TestEngine::FRAME_STEP + 0.5));
    }
    // The main camera at `eye` looking at `target`, into brinefall-creatures-<name>.png.
    void Picture(const std::string& name, vec3 eye, vec3 target) {
        lumo::Camera& camera = *lumo::Camera::Main();
        camera.GetTransform().SetPosition(eye);
        camera.GetTransform().LookAt(target);
        lumo::gfx::RenderTarget picture(
            {.width = 960, .height = 540, .depthBits = 24, .name = "brinefall creatures"});
        // The camera keeps a pointer to this local target, so it is cleared after rendering;
        // otherwise it would dangle once the function returns and later frames run.
        camera.targetTexture = &picture;
        camera.Render();
        camera.targetTexture = nullptr;
        // Four bytes per pixel, 960 * 540 * 4 = 2073600 in all; the size must match the target
        // above and the dimensions given to WritePng.
        std::vector<std::uint8_t> pixels(960 * 540 * 4);
        lumo::gfx::ReadPixels(picture, pixels);
        lumo::gfx::WritePng(lumo::test::TestPicture("brinefall-creatures-" + name + ".png"), pixels,
                            960, 540);
    }

    // Declared first because physics and animation bind to its engine on construction. Members are
    // destroyed in reverse order, so the engine also outlives all four systems.
    lumo::test::TestEngine world;
    lumo::PhysicsWorld physics{*world.engine};
    lumo::SkinningStage skinning;
    lumo::ParticleStage particles;
    lumo::AnimationSystem animation{*world.engine};
};

// Nine seconds in: the seastar has settled and been baked, every standing gull has picked an
// idle variant, the robot heard the gull's cry, the weld is sparking, the anemometer turns and
// the fire flickers. Then the camera sweeps past the boat and the pilot is startled. Writes a
// picture of each.
TEST_F(BrinefallCreaturesGLTest, TheCreaturesComeToLife) {
    lumo::GameObject& anemometer = Named("Anemometer");
    // A copy taken before any frame runs, to compare with the rotation after nine seconds.
    const glm::quat still = anemometer.GetTransform().Rotation();
    RunFor(9.0);

    lumo::GameObject& seastar = Named("Seastar");
    lumo::Transform* body = seastar.GetTransform().Find("Body");
    ASSERT_NE(body, nullptr);
    // Baking shows as a swap of components on the same object: the skinned renderer is gone and a
    // plain mesh renderer stands in its place.
    EXPECT_EQ(body->GetGameObject().GetComponent<lumo::SkinnedMeshRenderer>(), nullptr);
    const lumo::MeshRenderer* baked = body->GetGameObject().GetComponent<lumo::MeshRenderer>();
    ASSERT_NE(baked, nullptr);
    EXPECT_TRUE(baked->IsActiveAndEnabled());
    const lumo::gfx::Bounds star = baked->WorldBounds();

    std::vector<Seagull*> gulls;
    world.ActiveScene().FindObjectsOfType(gulls, false);
    EXPECT_EQ(gulls.size(), 5u);
    for (const Seagull* gull : gulls) {
        const auto& animator = *gull->GetComponent<lumo::Animator>();
        // The bools add up as integers, so 1 means exactly one variant is set; none would give 0
        // and two would give 2.
        EXPECT_EQ(animator.GetBool("idle2") + animator.GetBool("idle3") + animator.GetBool("idle4"),
                  1);
    }
    const auto& robot = *Named("Survey Robot").GetComponent<lumo::Animator>();
    EXPECT_TRUE(robot.GetBool("StartledBOT"));
    // The flag alone shows only that the cry was heard; the state on layer 0 shows that the
    // animator acted on it.
    EXPECT_TRUE(robot.GetCurrentAnimatorStateInfo(0).IsName("startled"));

    lumo::GameObject& weld = Named("Welding Spot");
    EXPECT_TRUE(weld.GetComponent<lumo::ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(weld.GetTransform()
                    .Find("weldLight")
                    ->GetGameObject()
                    .GetComponent<lumo::Light>()
                    ->Enabled());
    EXPECT_NE(anemometer.GetTransform().Rotation(), still);
    // One reading can land anywhere in the flicker, so the limits are checked rather than a value.
    const float range = Named("Fire Light").GetComponent<lumo::Light>()->range;
    EXPECT_GE(range, 3.5f);
    EXPECT_LE(range, 21.0f);

    const vec3 gull = gulls.front()->GetTransform().Position();
    Picture("gull", gull + vec3(1.0f, 0.5f, -1.2f), gull + vec3(0, 0.3f, 0));
    const vec3 rock = gulls.back()->GetTransform().Position();
    Picture("jetty", rock + vec3(3.0f, 1.5f, -4.0f), rock);
    // Aims at the centre of the baked mesh's world bounds, which is where the body came to rest.
    Picture("seastar", star.center + vec3(0.5f, 1.0f, -0.8f), star.center);
    const vec3 robotAt = robot.GetTransform().Position();
    Picture("robot", robotAt + vec3(1.2f, 0.9f, -1.8f), robotAt + vec3(0, 0.3f, 0));
    const vec3 spot = weld.GetTransform().Position();
    Picture("boat", spot + vec3(-4.0f, 2.0f, -3.0f), spot + vec3(1.0f, 0.5f, 0));
    const vec3 top = anemometer.GetTransform().Position();
    Picture("anemometer", top + vec3(1.5f, 0.6f, -2.0f), top);

    // The camera passes the boat: the pilot's flag rises once, and so he is startled.
    lumo::Camera::Main()->GetTransform().SetPosition(Named("Boat Pass").GetTransform().Position());
    const auto& pilot = *Named("Boat Pilot").GetComponent<lumo::Animator>();
    bool startled = false;
    // Looks after each single frame, for up to 60 frames (1.2 s at 0.02 s each), and stops at the
    // first sight of the state, so a reaction that is over before the limit still counts.
    for (int frame = 0; frame < 60 && !startled; ++frame) {
        world.RunFrames(1);
        startled = pilot.GetCurrentAnimatorStateInfo(0).IsName("startled");
    }
    EXPECT_TRUE(startled);
}

}  // namespace
}  // namespace scenes
