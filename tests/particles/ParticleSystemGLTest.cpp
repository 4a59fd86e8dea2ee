#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/particles/ParticleStage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

using glm::vec3;
using glm::vec4;
using lumo::ParticleSystem;

class ParticleSystemGLTest : public lumo::test::GLFixture {
protected:
    static constexpr int SIZE = 128;

    ParticleSystemGLTest() {
        world.engine->AddFrameSystem(lumo::FrameStage::Particles, stage);
        lumo::GameObject& eye = world.ActiveScene().CreateObject("Camera");
        eye.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
        eye.GetTransform().SetPosition({0, 2, -8});
        camera = &eye.AddComponent<lumo::Camera>();
        camera->targetTexture = &target;
        camera->backgroundColor = {0.02f, 0.02f, 0.04f, 1};
    }

    ParticleSystem& AddSystem(const char* name, lumo::Transform* parent = nullptr) {
        lumo::GameObject& object = world.ActiveScene().CreateObject(name);
        if (parent) object.GetTransform().SetParent(parent, false);
        return object.AddComponent<ParticleSystem>();
    }

    // Frames of the test engine until `seconds` of its time have passed.
    void RunFor(double seconds) {
        world.RunFrames(
            static_cast<int>(std::lround(seconds / lumo::test::TestEngine::FRAME_STEP)));
    }

    std::vector<std::uint8_t> Render() {
        camera->Render();
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(target, pixels);
        return pixels;
    }

    lumo::test::TestEngine world;
    lumo::ParticleStage stage;
    lumo::gfx::RenderTarget target{
        {.width = SIZE, .height = SIZE, .depthBits = 24, .name = "particles"}};
    lumo::Camera* camera = nullptr;
};

// A system with two children simulated twice to the same time holds the same particles, to the
// bit; another seed gives others.
TEST_F(ParticleSystemGLTest, SimulatingTwiceToOneTimeGivesTheSameParticles) {
    ParticleSystem& parent = AddSystem("Fire");
    // Fixed, whatever systems other tests made before.
    parent.randomSeed = 21;
    parent.startSpeed = {1.0f, 3.0f};
    parent.startLifetime = {0.5f, 2.0f};
    parent.gravityModifier = -0.2f;
    parent.bursts = {{0.1f, 12}};
    ParticleSystem& smoke = AddSystem("Smoke", &parent.GetTransform());
    smoke.randomSeed = 22;
    smoke.shape = lumo::EmitterShape::Sphere;
    smoke.simulationSpace = lumo::SimulationSpace::World;
    smoke.startColor = {vec4(0.2f), vec4(0.6f)};
    ParticleSystem& sparks = AddSystem("Sparks", &smoke.GetTransform());
    sparks.randomSeed = 23;
    sparks.shape = lumo::EmitterShape::Box;
    sparks.rateOverTime = 40.0f;
    sparks.tilesX = sparks.tilesY = 2;
    sparks.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    RunFor(0.5);

    parent.Simulate(2.7f);
    const std::vector<ParticleSystem::DrawnParticle> first[] = {parent.Drawn(), smoke.Drawn(),
                                                                sparks.Drawn()};
    RunFor(0.3);  // paused by Simulate: frames change nothing
    EXPECT_EQ(parent.Drawn(), first[0]);
    parent.Restart();
    RunFor(0.4);
    parent.Simulate(2.7f);
    EXPECT_EQ(parent.Drawn(), first[0]);
    EXPECT_EQ(smoke.Drawn(), first[1]);
    EXPECT_EQ(sparks.Drawn(), first[2]);
    EXPECT_GT(first[0].size(), 12u);
    EXPECT_GT(first[2].size(), 50u);

    sparks.randomSeed += 1;
    parent.Simulate(2.7f);
    EXPECT_EQ(smoke.Drawn(), first[1]);
    EXPECT_NE(sparks.Drawn(), first[2]);
}

// Emission is exact whatever the steps: one simulation to 9 s (which skips the cycles whose
// particles are all dead) gives what simulating 4.5 s twice gives, to the bit, and what 7 s
// after a prewarm of one 2 s cycle gives.
TEST_F(ParticleSystemGLTest, SimulatingInOneGoOrInPartsGivesTheSameParticles) {
    ParticleSystem& system = AddSystem("Embers");
    system.duration = 2.0f;
    system.rateOverTime = 25.0f;
    system.bursts = {{0.5f, 7}, {1.5f, 3}};
    system.startLifetime = {0.4f, 1.6f};
    system.gravityModifier = 0.5f;
    system.Simulate(9.0f);
    const std::vector<ParticleSystem::DrawnParticle> once = system.Drawn();
    system.Simulate(4.5f);
    system.Simulate(4.5f, true, false);
    EXPECT_EQ(system.Drawn(), once);
    EXPECT_GT(once.size(), 20u);

    // Prewarmed, it starts as if one whole cycle had run.
    system.prewarm = true;
    system.Simulate(7.0f);
    EXPECT_EQ(system.Drawn(), once);
}

// Particles leave a point along +z at 1 unit/s every 0.1 s and fall; at 2.07 s each drawn one
// is where its age puts it, with the size, colour and sheet frame of its life fraction.
TEST_F(ParticleSystemGLTest, ADrawnParticleIsAFunctionOfItsAge) {
    ParticleSystem& system = AddSystem("Drops");
    system.shape = lumo::EmitterShape::Box;
    system.boxSize = vec3(0.0f);
    system.rateOverTime = 10.0f;
    system.startLifetime = 1.0f;
    system.startSpeed = 1.0f;
    system.startSize = 2.0f;
    system.gravityModifier = 1.0f;
    system.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    system.colorOverLifetime = {{0.0f, vec4(1, 0, 0, 1)}, {1.0f, vec4(0, 0, 1, 0)}};
    system.tilesX = 2;
    system.tilesY = 2;
    system.Simulate(2.07f);
    ASSERT_EQ(system.Drawn().size(), 10u);
    for (const ParticleSystem::DrawnParticle& particle : system.Drawn()) {
        const float age = particle.position.z;
        EXPECT_NEAR(particle.position.y, -0.5f * ParticleSystem::GRAVITY * age * age, 1e-4f);
        EXPECT_NEAR(particle.size, 2.0f * (1.0f - age), 1e-5f);
        EXPECT_NEAR(particle.color.r, 1.0f - age, 1e-5f);
        EXPECT_NEAR(particle.color.a, 1.0f - age, 1e-5f);
        EXPECT_EQ(particle.frame, std::floor(age * 4.0f)) << "age " << age;
    }
}

// A 2x2 sheet of four colours, one big particle: as it ages it shows the frames in order, the
// first at the sheet's top left.
TEST_F(ParticleSystemGLTest, TheTextureSheetPlaysItsFramesOverALife) {
    const std::uint8_t texels[] = {0,   0, 255, 255, 255, 255, 0, 255,   // bottom: frames 2, 3
                                   255, 0, 0,   255, 0,   255, 0, 255};  // top: frames 0, 1
    const lumo::gfx::Texture sheet(
        {.width = 2, .height = 2, .filter = lumo::gfx::FilterMode::Point, .name = "sheet"},
        std::as_bytes(std::span(texels)));
    ParticleSystem& system = AddSystem("Sheet");
    system.shape = lumo::EmitterShape::Point;
    system.rateOverTime = 0.0f;
    system.bursts = {{0.0f, 1}};
    system.startSpeed = 0.0f;
    system.startLifetime = 1.0f;
    system.startSize = 6.0f;
    system.tilesX = 2;
    system.tilesY = 2;
    auto material =
        std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("ParticlesAlphaBlended"));
    material->SetTexture("_MainTex", sheet);
    system.SetSharedMaterial(material);
    camera->GetTransform().SetPosition({0, 0, -8});
    const struct {
        float age;
        std::uint8_t rgb[3];
    } frames[] = {
        {0.1f, {255, 0, 0}}, {0.35f, {0, 255, 0}}, {0.6f, {0, 0, 255}}, {0.85f, {255, 255, 0}}};
    for (const auto& [age, rgb] : frames) {
        system.Simulate(age);
        const std::vector<std::uint8_t> pixels = Render();
        const std::uint8_t* centre = &pixels[(SIZE / 2 * SIZE + SIZE / 2) * 4];

        for (int c = 0; c < 3; ++c) EXPECT_NEAR(centre[c], rgb[c], 2) << "age " << age;
    }
}

TEST_F(ParticleSystemGLTest, ANonLoopingSystemDiesAfterItsDurationAndLongestLifetime) {
    ParticleSystem& system = AddSystem("Once");
    system.loop = false;
    system.duration = 1.0f;
    system.rateOverTime = 50.0f;
    system.startLifetime = {0.5f, 1.5f};
    system.Play();
    RunFor(1.2);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive()) << "particles of the last second still live";
    EXPECT_GT(system.ParticleCount(), 0);
    RunFor(1.3);  // 2.5 s: duration plus the longest lifetime
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
}

// Switched off, a looping system emits nothing new: its count only falls, each particle left
// keeps moving on its path, and once they are gone it is no longer alive. Switched on, it emits.
TEST_F(ParticleSystemGLTest, EmissionOffLetsTheLiveParticlesLiveOut) {
    ParticleSystem& system = AddSystem("Leaves");
    system.startLifetime = {1.0f, 2.0f};
    system.rateOverTime = 30.0f;
    RunFor(3.0);
    ASSERT_TRUE(system.IsEmitting());
    const int before = system.ParticleCount();
    EXPECT_GT(before, 30);

    system.SetEmission(false);
    world.RunFrames(1);
    int last = system.ParticleCount();
    EXPECT_LE(last, before);
    EXPECT_GT(last, 0);
    EXPECT_TRUE(system.IsAlive());
    while (system.ParticleCount() > 0) {
        world.RunFrames(1);
        EXPECT_LE(system.ParticleCount(), last);
        last = system.ParticleCount();
        ASSERT_LT(lumo::Time::TimeSinceStart(), 10.0);
    }
    EXPECT_FALSE(system.IsAlive());
    EXPECT_TRUE(system.IsLooping());

    system.SetEmission(true);
    RunFor(0.5);
    EXPECT_GT(system.ParticleCount(), 10);
}

// A soft round sprite: white, alpha falling from 1 at the centre to 0 at the rim.
lumo::gfx::Texture SoftDot() {
    constexpr int SIDE = 32;
    std::vector<std::byte> pixels(SIDE * SIDE * 4);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const float dx = (x + 0.5f) / SIDE * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / SIDE * 2.0f - 1.0f;
            const float alpha = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            std::byte* at = &pixels[(y * SIDE + x) * 4];
            at[0] = at[1] = at[2] = std::byte{255};
            at[3] = static_cast<std::byte>(std::lround(alpha * alpha * 255.0f));
        }
    return lumo::gfx::Texture({.width = SIDE, .height = SIDE, .name = "soft dot"}, pixels);
}

// A fire: an upward cone of additive yellow-to-red particles that shrink and fade. The flames
// stand bright over the emitter and leave the sky above and the ground beside them dark.
TEST_F(ParticleSystemGLTest, AFireDrawsAsAdditiveBillboards) {
    const lumo::gfx::Texture dot = SoftDot();
    ParticleSystem& fire = AddSystem("FireMobile");
    fire.randomSeed = 11;  // the same flames whatever systems other tests made before
    fire.GetTransform().SetEulerAngles({-90, 0, 0});  // +z turned up
    fire.shape = lumo::EmitterShape::Cone;
    fire.radius = 0.4f;
    fire.angle = 12.0f;
    fire.rateOverTime = 120.0f;
    fire.startLifetime = {0.8f, 1.2f};
    fire.startSpeed = {1.5f, 2.5f};
    fire.startSize = {0.6f, 1.0f};
    fire.startRotation = {0.0f, 360.0f};
    fire.colorOverLifetime = {{0.0f, vec4(1.0f, 0.9f, 0.4f, 0.9f)},
                              {0.5f, vec4(1.0f, 0.35f, 0.05f, 0.7f)},
                              {1.0f, vec4(0.5f, 0.05f, 0.0f, 0.0f)}};
    fire.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    auto material =
        std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("ParticlesAdditive"));
    material->SetTexture("_MainTex", dot);
    fire.SetSharedMaterial(material);
    RunFor(2.0);

    camera->GetTransform().SetPosition({0, 1.2f, -5});
    const std::vector<std::uint8_t> pixels = Render();
    lumo::gfx::WritePng(lumo::test::TestPicture("particles_fire.png"), pixels, SIZE, SIZE);
    auto at = [](const std::vector<std::uint8_t>& picture, int x, int y) {
        return &picture[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    };
    // The emitter at the origin is seen 26 pixels below the centre, the flames rise from it.
    const int base = SIZE / 2 - 26;
    EXPECT_GT(at(pixels, SIZE / 2, base + 10)[0], 200) << "bright over the emitter";
    EXPECT_GT(at(pixels, SIZE / 2, base + 10)[1], 120) << "yellow at the base";
    EXPECT_GT(at(pixels, SIZE / 2, base + 30)[0], at(pixels, SIZE / 2, base + 30)[1] + 20)
        << "red higher up";
    EXPECT_LT(at(pixels, 4, base)[0], 20) << "dark beside the fire";
    EXPECT_LT(at(pixels, SIZE / 2, SIZE - 4)[0], 20) << "dark sky above it";
    EXPECT_LT(at(pixels, SIZE / 2, 4)[0], 20) << "nothing falls below it";

    // Out of the view, the system is culled by its bounds and draws nothing.
    fire.GetTransform().SetPosition({0, 0, -20});
    fire.Simulate(2.0f);
    EXPECT_LT(at(Render(), SIZE / 2, base + 10)[0], 20);
}

// Alpha-blended particles are drawn far to near from the camera that renders them, whichever it
// is: also with the main camera off, as in the off-screen tiles.
TEST_F(ParticleSystemGLTest, BlendedParticlesAreDrawnFarToNearFromTheRenderingCamera) {
    ParticleSystem& smoke = AddSystem("Smoke");
    smoke.shape = lumo::EmitterShape::Sphere;
    smoke.radius = 3.0f;
    smoke.SetSharedMaterial(
        std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("ParticlesAlphaBlended")));
    smoke.Simulate(1.0f);
    lumo::GameObject& behind = world.ActiveScene().CreateObject("Other Camera");
    behind.GetTransform().SetPosition({1, 2, 8});
    behind.GetTransform().LookAt({0, 0, 0});
    auto& other = behind.AddComponent<lumo::Camera>();
    other.targetTexture = &target;
    camera->SetEnabled(false);
    ASSERT_EQ(lumo::Camera::Main(), nullptr);
    for (lumo::Camera* viewer : {&other, camera}) {
        viewer->Render();
        const auto& drawn = smoke.Drawn();
        ASSERT_GT(drawn.size(), 5u);
        const vec3 eye = viewer->GetTransform().Position();
        for (std::size_t i = 1; i < drawn.size(); ++i)
            ASSERT_GE(glm::distance(drawn[i - 1].position, eye),
                      glm::distance(drawn[i].position, eye))
                << viewer->GetGameObject().Name() << ", particle " << i;
    }
}

}  // namespace
