#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/MixLevels.h"
#include "behaviours/BrinefallMain.h"
#include "behaviours/SoundResponse.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/CameraPath.h"
#include "engine/audio/AudioSystem.h"
#include "behaviours/CameraDeAlpha.h"
#include "behaviours/CenterSkydome.h"
#include "engine/core/EnabledInstances.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/Antialiasing.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "engine/render/effects/SunShafts.h"
#include "engine/ui/Toggle.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/GameController.h"
#include "scenes/Brinefall.h"
#include "scenes/BrinefallParts.h"
#include "scenes/QualityLevels.h"
#include "support/GLFixture.h"
#include "support/MeasuredShares.h"
#include "support/PictureFaults.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"
#include "support/WavFile.h"

namespace scenes {
namespace {

using Kestrum::Benchmark::GameController;
using Kestrum::Benchmark::SceneSettings;

// The render target, the readback buffer, the PNG and the sampled pixel offsets all derive from
// these two, so a change here carries through to them.
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

// The Brinefall scene loaded through its steps, as the loading screen loads it.
class BrinefallSceneGLTest : public lumo::test::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        // The levels have to be installed before their names are read below. A level's number is
        // the position of its name in that list, so the third name would give level 2.
        InstallQualityLevels();
        const auto& names = lumo::QualitySettings::Names();
        lumo::QualitySettings::SetQualityLevel(static_cast<int>(
            std::find(names.begin(), names.end(), SceneSettings::QUALITY_BRINEFALL) -
            names.begin()));
        RegisterBrinefall(world.engine->Scenes());
        const auto start = std::chrono::steady_clock::now();
        lumo::AsyncOperation load =
            world.engine->Scenes().LoadSceneAsync(SceneSettings::SCENE_BRINEFALL);
        while (!load.IsDone()) {
            // Noted before each frame is run, so the list has one entry per frame the load took,
            // and the value at completion is not in it.
            progress.push_back(load.Progress());
            world.RunFrames(1);
        }
        // Taken before the extra frame below, so the figure covers the load alone.
        loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        world.RunFrames(1);  // starts
        camera = lumo::Camera::Main();
        path = camera->GetGameObject().GetComponent<lumo::CameraPath>();
    }
    void TearDown() override {
        // These are static and would otherwise carry the scene's fog and light into the next test
        // of the same process.
        lumo::RenderSettings::fog = false;
        lumo::RenderSettings::ambientLight = glm::vec3(0.2f);
        lumo::QualitySettings::ResetForTests();
        GLFixture::TearDown();
    }

    // The main camera's view `seconds` into its flight.
    void FlyTo(float seconds) {
        // Sets the pose without running a frame, so nothing else in the scene advances between two
        // views.
        camera->GetTransform().SetPosition(path->PositionAt(seconds));
        camera->GetTransform().SetRotation(path->RotationAt(seconds));
    }

    std::vector<lumo::MeshRenderer*> EnabledRenderers() {
        std::vector<lumo::MeshRenderer*> all;
        world.ActiveScene().FindObjectsOfType(all, false);
        // Dropping renderers without a mesh here lets the callers dereference the mesh without a
        // check.
        std::erase_if(all, [](const lumo::MeshRenderer* renderer) {
            return !renderer->IsActiveAndEnabled() || !renderer->mesh;
        });
        return all;
    }

    int RenderersInView() {
        // The frustum comes from the camera's pose at the time of the call, so the camera has to
        // be moved first. The test is on bounds alone: a renderer hidden behind another still
        // counts.
        const lumo::gfx::Frustum frustum = camera->CalculateFrustum();
        int count = 0;
        for (const lumo::MeshRenderer* renderer : EnabledRenderers())
            count += frustum.Intersects(renderer->WorldBounds());
        return count;
    }

    lumo::test::TestEngine world;
    std::vector<float> progress;
    double loadMs = 0.0;
    // Both pointers refer to components of the loaded scene, which they do not own, and are null
    // until SetUp has finished the load.
    lumo::Camera* camera = nullptr;
    lumo::CameraPath* path = nullptr;
};

// The load moves the bar in steps and leaves what the measurement needs: the controller wired
// to a camera for the off-screen phase that draws nothing and to the path's end, the main camera
// with its effects, a soft-shadowed sun, the leaf falls and the fire the controller knows by name.
TEST_F(BrinefallSceneGLTest, ItLoadsInStepsWithWhatTheMeasurementNeeds) {
    std::printf("loaded in %zu steps, %.0f ms\n", progress.size(), loadMs);
    ASSERT_GE(progress.size(), 4u);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);

    ASSERT_NE(camera, nullptr);
    lumo::GameObject& eye = camera->GetGameObject();
    EXPECT_EQ(eye.Name(), "_Camera_forPath");
    EXPECT_TRUE(eye.GetComponent<lumo::ScreenSpaceAmbientOcclusion>()->IsActiveAndEnabled());
    EXPECT_TRUE(eye.GetComponent<lumo::Antialiasing>()->IsActiveAndEnabled());
    EXPECT_TRUE(eye.GetComponent<lumo::Bloom>()->IsActiveAndEnabled());
    EXPECT_TRUE(eye.GetComponent<lumo::SunShafts>()->IsActiveAndEnabled());

    lumo::GameObject* controllerObject = lumo::GameObject::Find("GameController");
    ASSERT_NE(controllerObject, nullptr);
    auto& controller = *controllerObject->GetComponent<GameController>();
    ASSERT_NE(controller.offScreenCamera, nullptr);
    EXPECT_NE(controller.offScreenCamera, camera);
    EXPECT_FALSE(controller.offScreenCamera->Enabled()) << "only in the off-screen phase";
    EXPECT_EQ(controller.offScreenCamera->cullingMask, 0u) << "the mosaic hides all it draws";
    for (float factor :
         {controller.notSupportsFog, controller.notSupportsBloom, controller.notSupportsDOF,
          controller.notSupportsTess, controller.notSupportsAA, controller.notSupportsSSAO,
          controller.notSupportsShadows, controller.notSupportsSunShafts}) {
        EXPECT_GT(factor, 0.0f);
        EXPECT_LE(factor, 1.0f);
    }
    EXPECT_EQ(path->endTarget.Get(), controllerObject);
    EXPECT_EQ(path->endMessage, "OnCameraEndPath");

    const lumo::GameObject* sunObject = lumo::GameObject::Find("Sun");
    ASSERT_NE(sunObject, nullptr);
    const lumo::Light* sun = sunObject->GetComponent<lumo::Light>();
    EXPECT_EQ(sun->type, lumo::LightType::Directional);
    EXPECT_NE(sun->shadows, lumo::LightShadows::None);
    int pointLights = 0;
    for (const lumo::Light* light : lumo::Light::AllEnabled())
        pointLights += light->type == lumo::LightType::Point;
    EXPECT_GE(pointLights, 3) << "the fire and the lanterns";

    for (const char* name : {"Leafs1", "Leafs2", "Leafs3", "Leafs4", "FireMobile"}) {
        lumo::GameObject* object = lumo::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->GetComponent<lumo::ParticleSystem>()->IsActiveAndEnabled()) << name;
    }
}

// The animation step's moving parts: the sky dome keeps round the camera, the jetty's caustics
// run their flip-book, the glare waits for its waypoint and more than 30 small emitters share one
// budget. Pictures of the caustics, the embers' glow and the glare at its height.
TEST_F(BrinefallSceneGLTest, ItsSkySurfacesAndEmittersMove) {
    lumo::GameObject& eye = camera->GetGameObject();
    EXPECT_NE(eye.GetComponent<CenterSkydome>(), nullptr);
    EXPECT_NE(eye.GetComponent<CameraDeAlpha>(), nullptr);
    EXPECT_NE(eye.GetComponent<lumo::FlareLayer>(), nullptr);
    EXPECT_EQ(path->Waypoints()[5].message, "OnChangeAlpha");
    std::vector<lumo::ParticleSystem*> emitters;
    lumo::GameObject::Find("Small Emitters")->GetComponentsInChildren(emitters);
    EXPECT_GT(emitters.size(), 30u);
    const lumo::Light& caustics =
        *lumo::GameObject::Find("Jetty Caustics")->GetComponent<lumo::Light>();
    const lumo::gfx::TextureHandle first = caustics.cookie;
    world.RunFrames(3);
    EXPECT_FALSE(caustics.cookie == first);
    // The dome follows in the frame update, the flight moves on in the late update after it.
    lumo::Transform& dome = lumo::GameObject::Find("Sky Dome")->GetTransform();
    const glm::vec3 before = eye.GetTransform().Position();
    world.RunFrames(1);
    EXPECT_EQ(dome.Position(), before);

    lumo::gfx::RenderTarget target(
        {.width = WIDTH / 2, .height = HEIGHT / 2, .depthBits = 24, .name = "brinefall moving"});
    camera->targetTexture = &target;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(WIDTH / 2) * HEIGHT / 2 * 4);
    auto shoot = [&](glm::vec3 from, glm::vec3 at, const std::string& name) {
        camera->GetTransform().SetPosition(from);
        camera->GetTransform().LookAt(at);
        dome.SetPosition(from);
        camera->Render();
        lumo::gfx::ReadPixels(target, pixels);
        lumo::gfx::WritePng(lumo::test::TestPicture("brinefall-" + name + ".png"), pixels,
                            WIDTH / 2, HEIGHT / 2);
    };
    BrinefallWorld layout;
    const float jettyZ = layout.ShoreAt(14.0f) - 12.0f;
    shoot({2.0f, 1.6f, jettyZ - 4.0f}, {14.0f, 0.6f, jettyZ}, "caustics");
    const glm::vec3 fire = BrinefallCampCentre(layout);
    shoot(fire + glm::vec3(2.2f, 1.6f, -2.2f), fire, "embers");
    lumo::GameObject::Find("Glare")->SendMessage("OnChangeAlpha");
    world.RunFrames(14);
    FlyTo(path->duration * 0.8f);
    shoot(camera->GetTransform().Position(),
          camera->GetTransform().Position() + camera->GetTransform().Forward(), "glare");
    camera->targetTexture = nullptr;
}

// Nothing stands in the air: the ground under the rim of every tree's foot (0.4 below its
// origin, 0.3 from its axis at scale 1) and every hut's floor (its box inset by the eaves) is above
// the underside, so no slope shows a gap. The trees' leaves are cut-out cards.
TEST_F(BrinefallSceneGLTest, TreesAndHutsStandInTheGroundWithCutOutLeaves) {
    const BrinefallWorld ground;
    int trees = 0, huts = 0;
    for (const lumo::MeshRenderer* renderer : EnabledRenderers()) {
        const lumo::Transform& at = renderer->GetGameObject().GetTransform();
        const std::string& name = renderer->GetGameObject().Name();
        std::vector<glm::vec3> rim;
        if (name == "Tree") {
            ++trees;
            ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
            EXPECT_EQ(renderer->sharedMaterials[1]->GetShader().Name(), "Foliage");
            for (int i = 0; i < 8; ++i) {
                const float angle = 0.785f * i;
                rim.push_back(
                    at.TransformPoint({0.3f * std::sin(angle), -0.4f, 0.3f * std::cos(angle)}));
            }
        } else if (name == "Hut") {
            ++huts;
            const lumo::gfx::Bounds box = renderer->mesh->GetBounds();
            const glm::vec3 inset = box.extents - glm::vec3(0.6f, 0, 0.6f);
            for (const float x : {-1.0f, 1.0f})
                for (const float z : {-1.0f, 1.0f})
                    rim.push_back(at.TransformPoint(
                        box.center + glm::vec3(x * inset.x, -box.extents.y, z * inset.z)));
        }
        for (const glm::vec3& point : rim)
            EXPECT_GE(ground.terrain.HeightAt(point.x, point.z), point.y)
                << name << " at " << at.Position().x << ", " << at.Position().z;
    }
    EXPECT_GE(trees, 100);
    EXPECT_EQ(huts, 5);
}

// Clip players move the gulls round the cove and the flag in the wind: what each plays on has
// moved after half a second.
TEST_F(BrinefallSceneGLTest, GullsCircleAndTheFlagSwingsOnTheirClips) {
    // Held as a vector of its own, so index i means the same player before and after the frames
    // are run.
    const std::vector<lumo::Animation*> players = lumo::Animation::AllEnabled();
    ASSERT_GE(players.size(), 5u);
    // Has to stay in scope through the frames run below, during which the clips are expected to
    // advance.
    lumo::AnimationSystem animation(*world.engine);
    std::vector<glm::vec3> before;
    for (const lumo::Animation* player : players) {
        EXPECT_TRUE(player->IsPlaying()) << player->GetGameObject().Name();
        const lumo::Transform& moved = player->GetGameObject().GetTransform();
        // A clip moves the first child and not necessarily the player's own object, so the
        // positions compared are those of child 0, which must exist.
        ASSERT_GT(moved.ChildCount(), 0) << player->GetGameObject().Name();
        before.push_back(moved.GetChild(0)->Position());
    }
    // Half a second over 25 frames is 0.02 s a frame.
    world.RunFrames(25);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const lumo::Transform& moved = players[i]->GetGameObject().GetTransform();
        EXPECT_GT(glm::distance(moved.GetChild(0)->Position(), before[i]), 0.01f)
            << players[i]->GetGameObject().Name();
    }
    EXPECT_NE(lumo::GameObject::Find("Flag"), nullptr);
    EXPECT_NE(lumo::GameObject::Find("Gull"), nullptr);
}

// The load of a mobile game's scene: triangles of the enabled renderers before culling, and
// renderers in the main camera's view along the flight. Renders the flight at
// 1920x1080 to brinefall-*.png under the build tree and prints the time of one tile with its
// effects.
TEST_F(BrinefallSceneGLTest, ItLoadsTheGpuLikeAGameScene) {
    long long triangles = 0;
    int casters = 0;
    for (const lumo::MeshRenderer* renderer : EnabledRenderers()) {
        const lumo::gfx::Mesh& mesh = *renderer->mesh;
        triangles += (mesh.IsIndexed() ? mesh.IndexCount() : mesh.VertexCount()) / 3;
        casters += renderer->SharedMaterial()->GetShader().Name() == "Standard";
    }
    std::printf("triangles %lld, shadow casters %d\n", triangles, casters);
    EXPECT_GE(triangles, 300000);
    EXPECT_GE(casters, 100);

    lumo::gfx::RenderTarget target(
        {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "brinefall"});
    camera->targetTexture = &target;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
    auto save = [&](lumo::Camera& eye, const std::string& name) {
        const auto start = std::chrono::steady_clock::now();
        eye.Render();
        lumo::gfx::Finish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        lumo::gfx::ReadPixels(target, pixels);
        lumo::gfx::WritePng(lumo::test::TestPicture("brinefall-" + name + ".png"), pixels, WIDTH,
                            HEIGHT);
        return ms;
    };
    // The particles as a few seconds of play leave them; the first render compiles shaders.
    std::vector<lumo::ParticleSystem*> particles;
    world.ActiveScene().FindObjectsOfType(particles, false);
    for (lumo::ParticleSystem* system : particles) system->Simulate(3.0f);
    save(*camera, "warm");
    for (float seconds : {0.0f, 6.0f, 10.0f, 14.0f, 19.0f, 24.0f, path->duration}) {
        FlyTo(seconds);
        const int inView = RenderersInView();
        const double ms = save(*camera, std::to_string(static_cast<int>(seconds)));
        std::printf("at %.0f s: %d renderers in view, tile %.0f ms\n", seconds, inView, ms);
        EXPECT_GE(inView, 200) << seconds << " s into the flight";
    }
    // Looking back at the cove: the dusk sky glows warm above the dark forest floor.
    const std::uint8_t* sky =
        &pixels[(static_cast<std::size_t>(HEIGHT - 40) * WIDTH + WIDTH * 7 / 8) * 4];
    const std::uint8_t* floor = &pixels[(static_cast<std::size_t>(40) * WIDTH + WIDTH / 2) * 4];
    EXPECT_GT(sky[0], sky[2] + 10);
    EXPECT_GT(sky[0] + sky[1] + sky[2], floor[0] + floor[1] + floor[2] + 150);
    EXPECT_GT(floor[1], floor[2]) << "grass below";
}

// Headless, the scene's sounds mix into the loopback device: the surf either side of the cove,
// the circling gulls and, once the sound toggle starts every source, the hidden ones too, in
// both ears (the last three seconds of 12.5 go to brinefall-sound.wav). By then the surfaces that
// answer sounds glow, and a strike of the jetty bell flashes them, the nearest first
// (brinefall-glow.png, brinefall-flash.png).
TEST_F(BrinefallSceneGLTest, ItsSoundsMixAndItsGlowingSurfacesAnswerThem) {
    lumo::AudioSystem audio(*world.engine, lumo::AudioOutput::Loopback);
    auto& toggle = *lumo::GameObject::Find("Sound Toggle")->GetComponent<lumo::ui::Toggle>();
    ASSERT_TRUE(toggle.IsOn());
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);  // with a device now: everything plays
    ASSERT_TRUE(BrinefallMain::Instance()->m_AudioOn);
    // No hidden sound of its own may flash the surfaces before the bell.
    BrinefallMain::Instance()->m_AudioOn = false;

    std::vector<SoundResponse*> responses;
    world.ActiveScene().FindObjectsOfType(responses, false);
    EXPECT_GE(responses.size(), 30u);
    for (const SoundResponse* response : responses)
        EXPECT_TRUE(response->Enabled()) << response->GetGameObject().Name();

    // Nothing needs drawing while the time passes.
    const std::vector<lumo::Camera*> cameras(lumo::EnabledInstances<lumo::Camera>::All().begin(),
                                             lumo::EnabledInstances<lumo::Camera>::All().end());
    for (lumo::Camera* eye : cameras) eye->SetEnabled(false);
    std::vector<float> mix;
    const int frames = static_cast<int>(12.5 / lumo::test::TestEngine::FRAME_STEP);
    for (int frame = 0; frame < frames; ++frame) {
        world.RunFrames(1);
        if (frame >= frames - static_cast<int>(3.0 / lumo::test::TestEngine::FRAME_STEP))
            mix.insert(mix.end(), audio.Device().LastMix().begin(), audio.Device().LastMix().end());
    }
    lumo::test::WriteStereoWav(lumo::test::TestPicture("brinefall-sound.wav"), mix,
                               lumo::AudioDevice::MIX_FREQUENCY);
    const float left = lumo::test::ChannelRms(mix, lumo::test::Channel::Left);
    const float right = lumo::test::ChannelRms(mix, lumo::test::Channel::Right);
    std::printf("mix of 3 s: rms left %.4f, right %.4f\n", left, right);
    EXPECT_GT(left, 0.005f);
    EXPECT_GT(right, 0.005f);
    for (const SoundResponse* response : responses)
        EXPECT_EQ(response->emissive, 50.0f) << response->GetGameObject().Name();

    lumo::gfx::RenderTarget target(
        {.width = WIDTH / 2, .height = HEIGHT / 2, .depthBits = 24, .name = "brinefall glow"});
    camera->targetTexture = &target;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(WIDTH / 2) * HEIGHT / 2 * 4);
    auto save = [&](const char* name) {
        camera->Render();
        lumo::gfx::ReadPixels(target, pixels);
        lumo::gfx::WritePng(lumo::test::TestPicture(name), pixels, WIDTH / 2, HEIGHT / 2);
    };
    FlyTo(14.0f);  // by the huts at the edge of the forest
    save("brinefall-glow.png");
    lumo::GameObject::Find("Jetty Bell")->SendMessage("MakeSoundEvent");
    world.RunFrames(8);
    FlyTo(1.0f);  // coming in over the jetty (the frames flew the camera on along its path)
    save("brinefall-flash.png");
    int flashing = 0;
    for (const SoundResponse* response : responses) flashing += response->emissive != 50.0f;
    std::printf("%d of %zu surfaces flashing 0.16 s after the bell\n", flashing, responses.size());
    EXPECT_GT(flashing, 0);
    EXPECT_LT(flashing, static_cast<int>(responses.size())) << "the far ones hear it later";
}

// Along the flight (over the beach towards the camp and its lanterns, by the fire, in the
// forest, looking back at the sun from above): no value in the pictures the effects read is
// other than finite, and no pixel of what they make is left black by one.
TEST_F(BrinefallSceneGLTest, TheFlightsPicturesHoldOnlyFiniteValues) {
    std::vector<lumo::ParticleSystem*> particles;
    world.ActiveScene().FindObjectsOfType(particles, false);
    for (lumo::ParticleSystem* system : particles) system->Simulate(3.0f);
    lumo::gfx::RenderTarget target(
        {.width = WIDTH / 2, .height = HEIGHT / 2, .depthBits = 24, .name = "brinefall flight"});
    for (const float seconds : {8.0f, 12.5f, 17.25f, 24.0f}) {
        FlyTo(seconds);
        const lumo::test::PictureFaults faults = lumo::test::RenderAndLookForFaults(
            *camera, target, "brinefall_flight_" + std::to_string(std::lround(seconds * 100)));
        EXPECT_EQ(faults.nonFinite, 0) << seconds << " s, first read by " << faults.firstReader;
        EXPECT_EQ(faults.loneBlack, 0) << seconds << " s";
    }
}

// Each factor takes back what its feature costs of a tile here, as measured into the stored
// results files: the shadows' look-ups in the scene pass with the shadow maps.
TEST_F(BrinefallSceneGLTest, ItsScoreFactorsTakeBackTheMeasuredShares) {
    const auto& controller =
        *lumo::GameObject::Find("GameController")->GetComponent<GameController>();
    const lumo::test::MeasuredShares measured("Brinefall");
    measured.Expect("ambient occlusion", controller.notSupportsSSAO,
                    measured.OfPass("ScreenSpaceAmbientOcclusion"));
    measured.Expect("sun shafts", controller.notSupportsSunShafts, measured.OfPass("SunShafts"));
    measured.Expect("bloom", controller.notSupportsBloom, measured.OfPass("Bloom"));
    measured.Expect("antialiasing", controller.notSupportsAA, measured.OfPass("Antialiasing"));
    measured.Expect("shadows", controller.notSupportsShadows, measured.SavedIn("no-shadows"));
}

// The flight follows the scene's clock and tells the controller when it is over, which ends
// the on-screen phase.
TEST_F(BrinefallSceneGLTest, TheFlightEndsThePhaseAfterItsDuration) {
    // Nothing needs drawing for the flight; only its object moves.
    for (lumo::Camera* eye : std::vector(lumo::EnabledInstances<lumo::Camera>::All().begin(),
                                         lumo::EnabledInstances<lumo::Camera>::All().end()))
        eye->SetEnabled(false);
    auto& controller = *lumo::GameObject::Find("GameController")->GetComponent<GameController>();
    world.RunFrames(1);
    ASSERT_EQ(controller.Step(), GameController::TestingStep::OnScreenRendering);
    const auto& glare = *lumo::GameObject::Find("Glare")->GetComponent<lumo::SpriteRenderer>();
    int frames = 0, glareFrames = 0;
    while (controller.Step() == GameController::TestingStep::OnScreenRendering && frames < 5000) {
        world.RunFrames(1);
        ++frames;
        glareFrames += glare.Enabled();
    }
    EXPECT_EQ(controller.Step(), GameController::TestingStep::OffScreenStarting);
    // Shown once, from its waypoint, for its fade: 0.9 s of waits, a little more at 0.02 s a frame.
    EXPECT_GE(glareFrames, 45);
    EXPECT_LE(glareFrames, 70);
    EXPECT_FALSE(glare.Enabled());
    EXPECT_NEAR(frames * lumo::test::TestEngine::FRAME_STEP, path->duration, 0.05);
    EXPECT_EQ(camera->GetTransform().Position(), path->PositionAt(path->duration));
}

}  // namespace
}  // namespace scenes
