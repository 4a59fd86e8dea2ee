/*
 * Takes reflection probes from request to result: RenderProbe hands out a ticket, running frames
 * does the rendering, and IsFinishedRendering tells from the ticket whether the cube is ready. The
 * fixture puts a coloured quad on two axes, and AddProbe makes small probes with a black
 * background, so the colours sampled along the axes are known exactly. A custom probe skips the
 * rendering and serves a cube it is given, which lets the last test compare probes by place, size
 * and importance without running a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "support/CubeSampling.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace lumo {
namespace {

using glm::u8vec4;
using glm::vec3;

class ReflectionProbeGLTest : public test::GLFixture {
protected:
    // A red quad on +x and a green one on +y facing the origin; black sky elsewhere.
    void SetUp() override {
        GLFixture::SetUp();
        AddQuad({3, 0, 0}, {0, -90, 0}, {1, 0, 0, 1});
        AddQuad({0, 3, 0}, {90, 0, 0}, {0, 1, 0, 1});
    }

    void AddQuad(vec3 position, vec3 eulerAngles, glm::vec4 colour) {
        GameObject& object = world.ActiveScene().CreateObject("Quad");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(eulerAngles);
        object.GetTransform().SetLocalScale(vec3(2));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = quad;
        // Each quad gets a material of its own, so the green set for the second cannot reach the
        // first.
        renderer.SetSharedMaterial(std::make_shared<gfx::Material>(unlit));
        renderer.GetMaterial().SetVector("_Color", colour);
    }

    // The probe has no cube until a frame renders it or a custom one is assigned; the Nearest test
    // relies on that.
    ReflectionProbe& AddProbe(vec3 position) {
        GameObject& object = world.ActiveScene().CreateObject("Probe");
        object.GetTransform().SetPosition(position);
        auto& probe = object.AddComponent<ReflectionProbe>();
        probe.resolution = 16;
        // A solid black clear keeps the sky out, so a direction without a quad reads exactly (0,
        // 0, 0, 255).
        probe.clearFlags = CameraClearFlags::SolidColor;
        probe.backgroundColor = {0, 0, 0, 1};
        return probe;
    }

    std::shared_ptr<gfx::Shader> unlit = gfx::Shader::Find("Unlit");
    std::shared_ptr<gfx::Mesh> quad = std::make_shared<gfx::Mesh>(gfx::MakeQuad(), "quad");
    test::TestEngine world;
};

TEST_F(ReflectionProbeGLTest, FaceAFrameRenderFinishesOnTheSixthFrameHoldingTheScene) {
    ReflectionProbe& probe = AddProbe({0, 0, 0});
    probe.timeSlicing = ReflectionProbeTimeSlicing::IndividualFaces;
    const int ticket = probe.RenderProbe();
    EXPECT_GT(ticket, 0);
    // One face a frame: after five frames the sixth face is still due, so the ticket must stay
    // open until the next one.
    for (int frame = 1; frame <= 5; ++frame) {
        world.RunFrames(1);
        EXPECT_FALSE(probe.IsFinishedRendering(ticket)) << "frame " << frame;
    }
    world.RunFrames(1);
    EXPECT_TRUE(probe.IsFinishedRendering(ticket));
    ASSERT_NE(probe.Texture(), nullptr);
    EXPECT_EQ(probe.Texture()->Dimension(), gfx::TextureDimension::Cube);
    // Two axes with a quad and two without: a swapped or mirrored face would put a colour on +z or
    // -x, or black on +x or +y.
    const std::vector<vec3> axes = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
    const std::vector<u8vec4> samples = test::SampleCube(*probe.Texture(), axes);
    EXPECT_EQ(samples[0], u8vec4(255, 0, 0, 255));
    EXPECT_EQ(samples[1], u8vec4(0, 255, 0, 255));
    EXPECT_EQ(samples[2], u8vec4(0, 0, 0, 255));
    EXPECT_EQ(samples[3], u8vec4(0, 0, 0, 255));
}

TEST_F(ReflectionProbeGLTest, UnslicedRenderFinishesInOneFrameAndALaterRequestOvertakes) {
    ReflectionProbe& probe = AddProbe({0, 0, 0});
    const int first = probe.RenderProbe();
    // The request alone renders nothing yet; the ticket needs a frame to run.
    EXPECT_FALSE(probe.IsFinishedRendering(first));
    world.RunFrames(1);
    EXPECT_TRUE(probe.IsFinishedRendering(first));

    probe.timeSlicing = ReflectionProbeTimeSlicing::IndividualFaces;
    const int second = probe.RenderProbe();
    // Three of the six faces are done when the third request starts the cube over. Five more
    // frames make eight since the second request, yet neither ticket is finished; the ninth
    // completes the newer render, which settles the older ticket too.
    world.RunFrames(3);
    const int third = probe.RenderProbe();
    EXPECT_NE(second, third);
    world.RunFrames(5);
    EXPECT_FALSE(probe.IsFinishedRendering(second));
    EXPECT_FALSE(probe.IsFinishedRendering(third));
    world.RunFrames(1);
    EXPECT_TRUE(probe.IsFinishedRendering(second));
    EXPECT_TRUE(probe.IsFinishedRendering(third));
}

TEST_F(ReflectionProbeGLTest, CustomProbeServesItsOwnCubeAndRendersNothing) {
    ReflectionProbe& probe = AddProbe({0, 0, 0});
    gfx::Texture custom(
        {.width = 4, .height = 4, .dimension = gfx::TextureDimension::Cube, .name = "baked"});
    probe.mode = ReflectionProbeMode::Custom;
    probe.customBakedTexture = custom.Handle();
    // 0 stands for no render requested, where a real ticket is greater than 0.
    EXPECT_EQ(probe.RenderProbe(), 0);
    EXPECT_EQ(probe.Texture(), &custom);
}

// A box that holds the point wins over a nearer probe; among holders the important one, then
// the nearest; outside every box, the nearest. A probe with no cube yet gives nothing.
TEST_F(ReflectionProbeGLTest, NearestPrefersTheBoxesThatHoldThePoint) {
    EXPECT_EQ(ReflectionProbe::Nearest({0, 0, 0}), nullptr);
    gfx::Texture baked(
        {.width = 4, .height = 4, .dimension = gfx::TextureDimension::Cube, .name = "baked"});
    const auto addBaked = [&](vec3 position, vec3 size) -> ReflectionProbe& {
        ReflectionProbe& probe = AddProbe(position);
        probe.mode = ReflectionProbeMode::Custom;
        probe.customBakedTexture = baked.Handle();
        probe.size = size;
        return probe;
    };
    // The boxes span x -5 to 25 for wide, 1.5 to 2.5 for small and 99.5 to 100.5 for far.
    ReflectionProbe& wide = addBaked({10, 0, 0}, vec3(30));
    ReflectionProbe& small = addBaked({2, 0, 0}, vec3(1));
    ReflectionProbe& far = addBaked({100, 0, 0}, vec3(1));
    // It sits right on the first point asked for and has the highest importance, so it would win
    // there if probes without a cube were not passed over.
    ReflectionProbe& unrendered = AddProbe({0, 0, 0});
    unrendered.importance = 5;
    EXPECT_EQ(ReflectionProbe::Nearest({0, 0, 0}), &wide);
    // Both wide and small hold x = 2.2; small is 0.2 away and wide 7.8.
    EXPECT_EQ(ReflectionProbe::Nearest({2.2f, 0, 0}), &small);
    EXPECT_EQ(ReflectionProbe::Nearest({90, 0, 0}), &far);
    small.size = vec3(10);
    // Small still holds the point and is still the nearer, so importance alone hands the win to
    // wide.
    small.importance = 0;
    EXPECT_EQ(ReflectionProbe::Nearest({2.2f, 0, 0}), &wide);
    small.SetEnabled(false);
    wide.SetEnabled(false);
    EXPECT_EQ(ReflectionProbe::Nearest({0, 0, 0}), &far);
}

}  // namespace
}  // namespace lumo
