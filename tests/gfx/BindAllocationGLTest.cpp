#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>
#include <glm/mat4x4.hpp>

#include "behaviours/AnimatedCaustics.h"
#include "behaviours/AnimatedEmissive.h"
#include "behaviours/CameraDeAlpha.h"
#include "behaviours/CenterSkydome.h"
#include "behaviours/GPURipple.h"
#include "behaviours/LocalShadowProbe.h"
#include "behaviours/ParticleSystemManager.h"
#include "behaviours/Raindrop.h"
#include "behaviours/WaveScroller.h"
#include "cameras/CameraControl.h"
#include "cameras/CameraSwitch.h"
#include "cameras/FlyingCam.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/Immediate.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RenderTargetPool.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/Antialiasing.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/GlobalFog.h"
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "engine/render/effects/SunShafts.h"
#include "engine/particles/ParticleStage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SkinningStage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthesizedClips.h"
#include "image_tests/effects/BlurEffectCompute.h"
#include "image_tests/effects/BlurEffectFragment.h"
#include "image_tests/effects/FishEyeEffectCompute.h"
#include "image_tests/effects/FishEyeEffectFragment.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UIRenderer.h"
#include "support/ControlCanvas.h"
#include "support/GLFixture.h"
#include "support/PhysicsPile.h"
#include "support/TestEngine.h"

// Counts this binary's operator new calls while a test asks. Mesa's own allocations (C) are
// not seen; ours are.
namespace {
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return std::malloc(size ? size : 1);
}

// What `step(i)` allocates for i from `from` up to `to`, the caller having warmed it up.
template <class Step>
long AllocationsOf(int from, int to, Step&& step) {
    allocations = 0;
    counting = true;
    for (int i = from; i < to; ++i) step(i);
    counting = false;
    return allocations.load();
}
}  // namespace

// Every plain form is replaced, so that whatever form allocated (libraries use the nothrow
// one too), the matching delete frees the same way.
void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// The replaced forms above take their memory from malloc, which g++ cannot see here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace lumo::gfx {
namespace {

class BindAllocationGLTest : public test::GLFixture {
protected:
    void TearDown() override {
        lumo::QualitySettings::ResetForTests();
        GLFixture::TearDown();
    }
};

constexpr const char* ANIMATED = R"(
#pass Main
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _Picture;
uniform vec4 _Picture_ST;
uniform vec4 _Tint;
uniform vec4 _Palette[32];
uniform mat4 _Bones[8];
uniform float _Time;
in vec2 v_UV;
out vec4 fragColor;
void main() {
#ifdef GLOW
    fragColor = vec4(1.0);
#else
    fragColor = texture(_Picture, v_UV * _Picture_ST.xy + _Picture_ST.zw) * _Tint * _Time +
                _Palette[int(v_UV.x * 31.0)] * _Bones[int(v_UV.y * 7.0)][0].x;
#endif
}
)";

// Once every value and variant has been seen, changing values each frame and binding the
// pass allocates nothing: arrays past 16 scalars, uv scrolling, textures, keyword variants.
TEST_F(BindAllocationGLTest, SettingValuesAndBindingAllocateNothing) {
    Material material(Shader::FromSource("Animated", ANIMATED));
    const std::array<std::uint8_t, 4> texel{255, 255, 255, 255};
    const Texture picture({.width = 1, .height = 1, .name = "picture"},
                          std::as_bytes(std::span(texel)));
    std::vector<glm::vec4> palette(32, glm::vec4(0.5f));
    std::vector<glm::mat4> bones(8, glm::mat4(1.0f));
    RenderTarget target({.width = 4, .height = 4, .name = "frame"});

    const auto frame = [&](int i) {
        material.SetTexture("_Picture", picture);
        material.SetTextureOffset("_Picture", {i * 0.01f, 0.0f});
        material.SetColor("_Tint", {1.0f, 0.5f, 0.25f, 1.0f});
        material.SetFloat(Shader::PropertyToId("_Time"), i * 0.1f);
        palette[i % 32].x = i;
        material.SetVectorArray("_Palette", palette);
        material.SetMatrixArray("_Bones", bones);
        if (i % 2)
            material.EnableKeyword("GLOW");
        else
            material.DisableKeyword("GLOW");
        target.MakeActive();
        material.SetPass(0);
    };
    for (int i = 0; i < 4; ++i) {
        frame(i);
        Renderer::Blit(picture, &target, &material);  // the driver compiles what it needs
    }
    std::array<std::uint8_t, 64> pixels{};
    ReadPixels(target, pixels);

    EXPECT_EQ(AllocationsOf(4, 100, frame), 0);
}

// A local shadow probe that follows its moving object publishes its values every frame
// without allocating.
TEST_F(BindAllocationGLTest, ALocalShadowProbeFollowingItsObjectAllocatesNothing) {
    test::TestEngine world;
    const Texture cube({.width = 4,
                        .height = 4,
                        .dimension = TextureDimension::Cube,
                        .name = "a local shadow cube of a long name"});
    lumo::GameObject& hall = world.ActiveScene().CreateObject("Hall");
    auto& probe = hall.AddComponent<LocalShadowProbe>();
    probe.localShadowCubemap = &cube;
    probe.updateShaderValues = true;
    const auto frame = [&](int i) {
        hall.GetTransform().SetPosition({i * 0.1f, 0.0f, 0.0f});
        world.RunFrames(1);
    };
    for (int i = 0; i < 4; ++i) frame(i);

    EXPECT_EQ(AllocationsOf(4, 60, frame), 0);
}

// A camera view of many renderers, some moving, some sharing a material: once warm, culling,
// sorting, instancing and submission allocate nothing.
TEST_F(BindAllocationGLTest, ACameraRenderAllocatesNothing) {
    test::TestEngine world;
    RenderTarget target({.width = 64, .height = 64, .depthBits = 24, .name = "view"});
    lumo::Camera& camera = world.ActiveScene().CreateObject("Eye").AddComponent<lumo::Camera>();
    camera.GetTransform().SetPosition({0, 0, -40});
    camera.targetTexture = &target;
    auto mesh = std::make_shared<Mesh>(MakeCube(), "cube");
    auto shared = std::make_shared<Material>(Shader::Find("Lit"));
    std::vector<lumo::MeshRenderer*> renderers;
    for (int i = 0; i < 300; ++i) {
        lumo::GameObject& object = world.ActiveScene().CreateObject("Cube");
        object.GetTransform().SetPosition({i % 20 - 10.0f, i / 20 - 7.0f, 0.0f});
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(shared);
        if (i % 3 == 0) renderer.GetMaterial().SetColor("_Color", {1.0f, 0.5f, 0.0f, 1.0f});
        renderers.push_back(&renderer);
    }
    const auto frame = [&](int i) {
        for (std::size_t r = 0; r < renderers.size(); r += 7)
            renderers[r]->GetTransform().SetLocalEulerAngles({0.0f, i * 3.0f, 0.0f});
        camera.Render();
    };
    world.RunFrames(1);
    for (int i = 0; i < 3; ++i) frame(i);
    Finish();

    EXPECT_EQ(AllocationsOf(3, 30, frame), 0);
}

// A camera with every image effect: once its pooled targets and materials exist, the HDR
// picture, each effect's passes and tone mapping allocate nothing.
TEST_F(BindAllocationGLTest, ACameraRenderWithImageEffectsAllocatesNothing) {
    test::TestEngine world;
    RenderTarget target({.width = 64, .height = 64, .depthBits = 24, .name = "view"});
    lumo::GameObject& eye = world.ActiveScene().CreateObject("Eye");
    lumo::Camera& camera = eye.AddComponent<lumo::Camera>();
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.targetTexture = &target;
    lumo::GameObject& sun = world.ActiveScene().CreateObject("Sun");
    sun.GetTransform().LookAt({0.2f, 0.1f, -1.0f});
    eye.AddComponent<lumo::ScreenSpaceAmbientOcclusion>();
    eye.AddComponent<lumo::GlobalFog>().depthOfField = true;
    eye.AddComponent<lumo::SunShafts>().sunTransform = &sun.GetTransform();
    eye.AddComponent<lumo::Bloom>();
    eye.AddComponent<lumo::Antialiasing>();
    auto mesh = std::make_shared<Mesh>(MakeCube(), "cube");
    auto material = std::make_shared<Material>(Shader::Find("Lit"));
    for (int i = 0; i < 20; ++i) {
        lumo::GameObject& object = world.ActiveScene().CreateObject("Cube");
        object.GetTransform().SetPosition({i % 5 - 2.0f, i / 5 - 2.0f, i * 0.5f});
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(material);
    }
    world.RunFrames(1);
    // Single-sampled, and with a multisampled picture that is resolved for the effects.
    for (const int samples : {0, 4}) {
        SCOPED_TRACE(samples);
        lumo::QualitySettings::SetLevels({{"Test", {.antiAliasing = samples}}});
        for (int i = 0; i < 3; ++i) camera.Render();
        Finish();
        ASSERT_GT(RenderTargetPool::Count(), 0) << "the effects did not run";

        EXPECT_EQ(AllocationsOf(0, 20, [&](int) { camera.Render(); }), 0);
    }
}

// A moving camera under a sun with four soft cascades and a spot light with a shadow and a
// cookie: once the maps exist, fitting, culling and drawing the casters allocate nothing.
TEST_F(BindAllocationGLTest, ACameraRenderWithShadowsAndCookiesAllocatesNothing) {
    test::TestEngine world;
    RenderTarget target({.width = 64, .height = 64, .depthBits = 24, .name = "view"});
    lumo::Camera& camera = world.ActiveScene().CreateObject("Eye").AddComponent<lumo::Camera>();
    camera.targetTexture = &target;
    lumo::GameObject& sun = world.ActiveScene().CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddComponent<lumo::Light>().shadows = lumo::LightShadows::Soft;
    const std::array<std::byte, 4> white{std::byte{255}, std::byte{255}, std::byte{255},
                                         std::byte{255}};
    Texture cookie({.width = 1, .height = 1, .name = "cookie"}, white);
    lumo::GameObject& lamp = world.ActiveScene().CreateObject("Spot");
    lamp.GetTransform().SetPosition({0.0f, 6.0f, 0.0f});
    lamp.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& spot = lamp.AddComponent<lumo::Light>();
    spot.type = lumo::LightType::Spot;
    spot.shadows = lumo::LightShadows::Hard;
    spot.cookie = cookie.Handle();
    auto mesh = std::make_shared<Mesh>(MakeCube(), "cube");
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    for (int i = 0; i < 100; ++i) {
        lumo::GameObject& object = world.ActiveScene().CreateObject("Cube");
        object.GetTransform().SetPosition({i % 10 * 2.0f - 10.0f, 0.5f, i / 10 * 2.0f - 4.0f});
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(material);
    }
    const auto frame = [&](int i) {
        camera.GetTransform().SetPosition({i * 0.3f, 5.0f, -12.0f + i * 0.2f});
        camera.GetTransform().SetEulerAngles({25.0f, i * 2.0f, 0.0f});
        camera.Render();
    };
    world.RunFrames(1);
    for (int i = 0; i < 3; ++i) frame(i);
    Finish();

    EXPECT_EQ(AllocationsOf(3, 20, frame), 0);
}

// Quads drawn after a render, as a post-render hook draws them: saving and loading matrices,
// setting passes and drawing allocate nothing.
TEST_F(BindAllocationGLTest, ImmediateQuadsAllocateNothing) {
    RenderTarget target({.width = 16, .height = 16, .depthBits = 24, .name = "overlay"});
    Material material(Shader::Find("Unlit"));
    const auto overlay = [&](int i) {
        Renderer::BeginView({.target = &target, .clear = ClearFlags::ColorAndDepth});
        Immediate::PushMatrix();
        Immediate::LoadOrtho();
        Immediate::SetPass(material, 0);
        const float x = (i % 10) * 0.1f;
        Immediate::Quad({x, 0, 0.1f}, {x, 1, 0.1f}, {x + 0.1f, 1, 0.1f}, {x + 0.1f, 0, 0.1f});
        Immediate::PopMatrix();
    };
    // Warm: over the first draws llvmpipe compiles more variants of the quad's vertex fetch,
    // with LLVM, which allocates through operator new.
    for (int i = 0; i < 20; ++i) overlay(i);
    Finish();

    EXPECT_EQ(AllocationsOf(20, 120, overlay), 0);
}

// A canvas of 20 controls under a pointer that drags and clicks them, their events calling
// operations bound by name, updates and draws without allocating once its text is laid out.
TEST_F(BindAllocationGLTest, AFrameOfControlsUnderThePointerAllocatesNothing) {
    test::TestEngine world;
    lumo::Screen::SetCurrentSize(1920, 1080);
    lumo::SceneRenderer sceneRenderer;
    lumo::ui::InstallOverlay(sceneRenderer);
    world.engine->SetRenderer(&sceneRenderer);
    test::ControlCanvas controls(world.ActiveScene(), 20);
    const auto frame = [&](int i) {
        test::ControlCanvas::Frame(i);
        world.RunFrames(1);
    };
    for (int i = 0; i < 40; ++i) frame(i);
    Finish();
    const int heardBefore = controls.listener->heard;

    EXPECT_EQ(AllocationsOf(40, 120, frame), 0);
    EXPECT_GT(controls.listener->heard - heardBefore, 60);  // the events did fire
    world.engine->SetRenderer(nullptr);
    lumo::Input::Reset();
}

// Once their pools are full, particle systems (one at its particle limit, one sorted far to
// near) step, write their instances and draw, and a skinned mesh follows its moving bone,
// without allocating.
TEST_F(BindAllocationGLTest, ParticleAndSkinningFramesAllocateNothing) {
    test::TestEngine world;
    RenderTarget target({.width = 64, .height = 64, .depthBits = 24, .name = "view"});
    lumo::GameObject& eye = world.ActiveScene().CreateObject("Eye");
    eye.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
    lumo::Camera& camera = eye.AddComponent<lumo::Camera>();
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.targetTexture = &target;
    auto& fire = world.ActiveScene().CreateObject("Fire").AddComponent<lumo::ParticleSystem>();
    fire.randomSeed = 11;  // a full pool whatever systems other tests made before
    fire.maxParticles = 50;
    fire.rateOverTime = 200.0f;
    fire.startLifetime = {0.5f, 1.0f};
    auto& smoke = world.ActiveScene().CreateObject("Smoke").AddComponent<lumo::ParticleSystem>();
    smoke.SetSharedMaterial(std::make_shared<Material>(Shader::Find("ParticlesAlphaBlended")));
    smoke.randomSeed = 12;
    smoke.startLifetime = {0.5f, 1.0f};
    smoke.rateOverTime = 40.0f;
    smoke.simulationSpace = lumo::SimulationSpace::World;
    lumo::GameObject& body = world.ActiveScene().CreateObject("Body");
    lumo::GameObject& bone = world.ActiveScene().CreateObject("Bone");
    MeshData cube = MakeCube();
    cube.joints.assign(cube.positions.size(), glm::u16vec4(0));
    cube.weights.assign(cube.positions.size(), glm::vec4(1, 0, 0, 0));
    auto& skinned = body.AddComponent<lumo::SkinnedMeshRenderer>();
    skinned.mesh = std::make_shared<Mesh>(cube, "skinned cube");
    skinned.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Standard")));
    skinned.bones = {&bone.GetTransform()};
    skinned.bindposes = {glm::mat4(1.0f)};
    lumo::ParticleStage particles;
    lumo::SkinningStage skinning;
    const auto frame = [&](int i) {
        bone.GetTransform().SetLocalEulerAngles({0.0f, i * 5.0f, 0.0f});
        particles.RunFrameStage(lumo::FrameStage::Particles);
        skinning.RunFrameStage(lumo::FrameStage::Skinning);
        camera.Render();
    };
    world.RunFrames(1);
    for (int i = 0; i < 100; ++i) frame(i);  // two seconds: every pool has been full
    Finish();
    ASSERT_EQ(fire.ParticleCount(), 50);
    ASSERT_GT(smoke.ParticleCount(), 10);

    EXPECT_EQ(AllocationsOf(100, 130, frame), 0);
}

// The image tests' effects: once the blur's temporary target is pooled, a run of either effect
// on either path allocates nothing.
TEST_F(BindAllocationGLTest, ImageEffectRunsAllocateNothing) {
    using namespace Kestrum::Benchmark::Image;
    const std::vector<std::uint8_t> texels(32 * 16 * 4, 128);
    const Texture picture({.width = 32, .height = 16, .name = "picture"},
                          std::as_bytes(std::span(texels)));
    Material blurMaterial(Shader::Find("ImageBlur"));
    Material fishEyeMaterial(Shader::Find("ImageFishEye"));
    BlurEffectCompute blurCompute(ComputeProgram::Find("ImageBlur").get(), &picture);
    BlurEffectFragment blurFragment(&blurMaterial, &picture);
    FishEyeEffectCompute fishEyeCompute(ComputeProgram::Find("ImageFishEye").get(), &picture);
    FishEyeEffectFragment fishEyeFragment(&fishEyeMaterial, &picture);
    const auto run = [&](int i) {
        fishEyeCompute.SetRadius(1.0f + i * 0.01f);
        fishEyeFragment.SetRadius(1.0f + i * 0.01f);
        blurCompute.Run();
        blurFragment.Run();
        fishEyeCompute.Run();
        fishEyeFragment.Run();
    };
    for (int i = 0; i < 2; ++i) run(i);
    Finish();

    EXPECT_EQ(AllocationsOf(2, 20, run), 0);
}

// 32 playing 3D sources circling the listener: once every source has its OpenAL source and its
// clip's buffer, a frame of moving them and mixing (loopback) allocates nothing.
TEST_F(BindAllocationGLTest, AudioFramesAllocateNothing) {
    test::TestEngine world;
    AudioSystem audio(*world.engine, AudioOutput::Loopback);
    world.ActiveScene().CreateObject("Ear").AddComponent<AudioListener>();
    const auto surf = synth::Surf("surf", 5.0f, 1);
    const auto call = synth::Call("call", 0.5f, 2);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto& source = world.ActiveScene().CreateObject("Source").AddComponent<AudioSource>();
        source.clip = i % 2 ? surf : call;
        source.loop = true;
        source.Play();
        sources.push_back(&source);
    }
    const auto frame = [&](int i) {
        for (std::size_t s = 0; s < sources.size(); ++s) {
            const float angle = 0.05f * static_cast<float>(i) + static_cast<float>(s);
            sources[s]->GetTransform().SetPosition({5 * std::cos(angle), 0, 5 * std::sin(angle)});
        }
        audio.RunFrameStage(FrameStage::Audio);
    };
    world.RunFrames(1);
    for (int i = 0; i < 20; ++i) frame(i);
    ASSERT_TRUE(sources.back()->IsPlaying());
    ASSERT_EQ(audio.Device().LastMix().size(), 2u * 960);  // a frame of 0.02 s, mixed

    EXPECT_EQ(AllocationsOf(20, 120, frame), 0);
}

// A physics step of the benchmark's pen and rig, once the pile is moving: neither ours nor
// Bullet's own allocator (routed through the counter here) allocates.
TEST_F(BindAllocationGLTest, PhysicsStepsAllocateNothing) {
    btAlignedAllocSetCustom([](std::size_t size) { return Allocate(size); },
                            [](void* memory) { std::free(memory); });
    test::TestEngine world;
    lumo::PhysicsWorld physics(*world.engine);
    const test::Pen pen = test::BuildPen(world.ActiveScene(), 200);
    test::BuildStarfish(world.ActiveScene(), {8, 6, 0});
    const auto step = [&](int) {
        pen.paddle->Rotate({0, 2.0f, 0});
        physics.Step(0.02f);
    };
    for (int i = 0; i < 150; ++i) step(i);
    const long allocated = AllocationsOf(150, 250, step);
    btAlignedAllocSetCustom(nullptr, nullptr);
    EXPECT_EQ(allocated, 0);
}

// The demo's cameras at work: the flying camera turning and flying into the pen's walls through
// its controller, a drag turning another camera, and the touch switch holding the other camera
// and counting down its time-out, allocate nothing a frame. (The switches themselves enable
// cameras and listeners, whose registries may grow: they come before and after.)
TEST_F(BindAllocationGLTest, CameraFramesAllocateNothing) {
    btAlignedAllocSetCustom([](std::size_t size) { return Allocate(size); },
                            [](void* memory) { std::free(memory); });
    lumo::Input::Reset();
    test::TestEngine world;
    lumo::PhysicsWorld physics(*world.engine);
    test::BuildPen(world.ActiveScene(), 0);
    lumo::GameObject& main = world.ActiveScene().CreateObject("Main Camera");
    main.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
    main.GetTransform().SetPosition({0, 2, 0});
    lumo::Camera& path = main.AddComponent<lumo::Camera>();
    main.AddComponent<lumo::AudioListener>();
    lumo::GameObject& flyer = world.ActiveScene().CreateObject("Flyer");
    flyer.AddComponent<lumo::CharacterController>();
    flyer.AddComponent<lumo::Camera>().SetEnabled(false);
    flyer.AddComponent<FlyingCam>();
    lumo::GameObject& free = world.ActiveScene().CreateObject("Free Camera");
    lumo::Camera& other = free.AddComponent<lumo::Camera>();
    other.SetEnabled(false);
    free.AddComponent<CameraControl>().mainCamera = &other;
    CameraSwitch& switcher = world.ActiveScene().CreateObject("Switch").AddComponent<CameraSwitch>();
    switcher.pathCamera = &path;
    switcher.otherCamera = &other;
    const auto frame = [&](int i) {
        lumo::Input::BeginFrame();
        lumo::Input::SetKey(lumo::KeyCode::C, i == 1);
        lumo::Input::SetKey(lumo::KeyCode::W, true);
        lumo::Input::AddMouseMotion({2.0f, i % 20 < 10 ? 1.0f : -1.0f});
        lumo::Input::SetMousePosition({300.0f + static_cast<float>(i % 50), 400.0f});
        lumo::Input::SetMouseButton(0, i % 300 < 40);
        world.RunFrames(1);
    };
    for (int i = 0; i < 20; ++i) frame(i);
    const long allocated = AllocationsOf(20, 280, frame);
    btAlignedAllocSetCustom(nullptr, nullptr);
    EXPECT_FALSE(path.Enabled()) << "the switch waits";
    for (int i = 280; i < 300; ++i) frame(i);
    lumo::Input::Reset();
    EXPECT_TRUE(path.Enabled()) << "the switch went back to the path camera";
    EXPECT_TRUE(flyer.GetComponent<lumo::Camera>()->Enabled()) << "the flying camera flies";
    const glm::vec3 at = flyer.GetTransform().Position();
    EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 5.0f) << "140 units flown within the pen";
    EXPECT_EQ(allocated, 0);
}

// A flip-book on a repeating timer, as the scene behaviours keep one.
class Flipbook : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Flipbook)
public:
    int calls = 0;
    static void Describe(lumo::BehaviourType& type) {
        type.Message<&Flipbook::NextFrame>("NextFrame");
    }

private:
    void NextFrame() { ++calls; }
};

// Frames with sprites, a flare seen by a camera's flare layer and a repeating timer: once the
// flare's probe and material exist, the timer's calls, the sprites' transparent draws and the
// flare's query and quads allocate nothing.
TEST_F(BindAllocationGLTest, SpriteFlareAndTimerFramesAllocateNothing) {
    test::TestEngine world;
    RenderTarget target({.width = 64, .height = 64, .depthBits = 24, .name = "view"});
    lumo::GameObject& eye = world.ActiveScene().CreateObject("Eye");
    lumo::Camera& camera = eye.AddComponent<lumo::Camera>();
    camera.targetTexture = &target;
    eye.AddComponent<lumo::FlareLayer>();
    lumo::GameObject& lamp = world.ActiveScene().CreateObject("Lamp");
    lamp.GetTransform().SetPosition({2, 1, 10});
    lamp.AddComponent<lumo::Light>().type = lumo::LightType::Point;
    lamp.AddComponent<lumo::LensFlare>();
    for (int i = 0; i < 5; ++i) {
        lumo::GameObject& card = world.ActiveScene().CreateObject("Card");
        card.GetTransform().SetPosition({i - 2.0f, -1.0f, 4.0f + i});
        card.AddComponent<lumo::SpriteRenderer>().color = {1, 1, 1, 0.5f};
    }
    Flipbook& flipbook = lamp.AddComponent<Flipbook>();
    const auto frame = [&](int) {
        world.RunFrames(1);
        camera.Render();
        world.engine->InvokeCameraHooks(eye, lumo::Hook::OnPostRender);
    };
    world.RunFrames(1);
    flipbook.InvokeRepeating("NextFrame", 0.01, 0.01);
    // The flare shows once a frame reads its query's answer, which may take the GPU a few
    // frames: warm until it has been drawn (its pass compiled), whatever the GPU's pace.
    for (int i = 0; i < 10; ++i) frame(i);
    Finish();
    for (int i = 10; i < 20; ++i) frame(i);
    Finish();

    const int callsBefore = flipbook.calls;
    EXPECT_EQ(AllocationsOf(20, 50, frame), 0);
    EXPECT_EQ(flipbook.calls - callsBefore, 60);  // 0.02 s frames, 0.01 s period
    std::vector<std::uint8_t> pixels(64 * 64 * 4);
    ReadPixels(target, pixels);
    EXPECT_EQ(*std::max_element(pixels.begin(), pixels.end()), 255) << "the flare was drawn";
}

// Brinefall's animation behaviours: both flip-books on their timers, the scrolling sea, the
// sky dome following the camera, the alpha pass after its render and the emitters' budget
// allocate nothing a frame.
TEST_F(BindAllocationGLTest, AnimationBehaviourFramesAllocateNothing) {
    test::TestEngine world;
    RenderTarget target({.width = 32, .height = 32, .depthBits = 24, .name = "view"});
    lumo::GameObject& eye = world.ActiveScene().CreateObject("Eye");
    eye.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
    lumo::Camera& camera = eye.AddComponent<lumo::Camera>();
    camera.targetTexture = &target;
    eye.AddComponent<CameraDeAlpha>();
    eye.AddComponent<CenterSkydome>().skyDome =
        &world.ActiveScene().CreateObject("Dome").GetTransform();
    std::vector<std::shared_ptr<Texture>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(std::make_shared<Texture>(TextureDesc{.width = 1, .height = 1}));
    lumo::GameObject& spot = world.ActiveScene().CreateObject("Caustics");
    spot.AddComponent<lumo::Light>().type = lumo::LightType::Spot;
    auto& caustics = spot.AddComponent<AnimatedCaustics>();
    caustics.fps = 100.0f;
    caustics.frames = frames;
    lumo::GameObject& sea = world.ActiveScene().CreateObject("Sea");
    sea.AddComponent<lumo::MeshRenderer>().SetSharedMaterial(
        std::make_shared<Material>(Shader::Find("Standard")));
    sea.AddComponent<WaveScroller>().scrollSpeed1 = {0.1f, 0.0f};
    auto& embers = sea.AddComponent<AnimatedEmissive>();
    embers.fps = 100.0f;
    embers.frames = frames;
    lumo::GameObject& emitters = world.ActiveScene().CreateObject("Emitters");
    for (int i = 0; i < 40; ++i) {
        lumo::GameObject& child = world.ActiveScene().CreateObject("Emitter");
        child.GetTransform().SetParent(&emitters.GetTransform());
        child.GetTransform().SetPosition({i % 2 ? 20.0f : 0.0f, 0, 0});  // half far off
    }
    for (lumo::Transform* child : emitters.GetTransform().Children())
        child->GetGameObject().AddComponent<lumo::ParticleSystem>();
    emitters.AddComponent<ParticleSystemManager>();
    const auto frame = [&](int i) {
        eye.GetTransform().SetPosition({0, 0, i % 2 ? 0.0f : 30.0f});  // the emitters switch
        world.RunFrames(1);
        camera.Render();
        world.engine->InvokeCameraHooks(eye, lumo::Hook::OnPostRender);
    };
    for (int i = 0; i < 10; ++i) frame(i);
    Finish();
    EXPECT_EQ(AllocationsOf(10, 40, frame), 0);
}

// Rain on the ripple simulation: each frame a compute step with its targets swapped and the
// water's displacement rebound, droplets placed and lifted, allocates nothing.
TEST_F(BindAllocationGLTest, RippleFramesAllocateNothing) {
    test::TestEngine world;
    lumo::GameObject& water = world.ActiveScene().CreateObject("Water");
    auto& renderer = water.AddComponent<lumo::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Water")));
    auto& ripple = water.AddComponent<GPURipple>();
    const std::vector<std::uint8_t> stamp(8 * 8 * 4, 255);
    ripple.rippleFunctions = ComputeProgram::Find("Ripple");
    ripple.dropletTexture = std::make_shared<Texture>(
        TextureDesc{.width = 8, .height = 8, .name = "droplet"}, std::as_bytes(std::span(stamp)));
    ripple.deformTarget = &renderer;
    ripple.waterResolution = {64.0f, 64.0f};
    auto& rain = water.AddComponent<Raindrop>();
    rain.dropChance = 1.0f;
    rain.interval = 0.04f;  // a droplet every other frame, lifted the frame after
    const auto frame = [&](int) {
        ripple.dampeningFactor = ripple.dampeningFactor == 0.6f ? 0.7f : 0.6f;
        world.RunFrames(1);
    };
    for (int i = 0; i < 4; ++i) frame(i);
    Finish();

    EXPECT_EQ(AllocationsOf(4, 40, frame), 0);
}

}  // namespace
}  // namespace lumo::gfx
