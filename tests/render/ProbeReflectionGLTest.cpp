#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Frustum.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderableSet.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace lumo {
namespace {

using glm::u8vec4;
using glm::vec3;
using glm::vec4;

constexpr int SIZE = 128;
constexpr vec3 EYE{0.0f, 0.0f, -4.0f};
constexpr float AMBIENT = 0.2f;
constexpr int NEG_Z = 5;  // the cube face a sphere's middle reflects back at the eye

glm::mat4 View() { return glm::lookAtLH(EYE, vec3(0.0f), vec3(0, 1, 0)); }
glm::mat4 Projection() { return glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f); }

// A 4x4 cube with a mip chain: one colour per face at level 0, `last` on every face of its
// smallest level.
gfx::Texture FacesCube(const std::array<u8vec4, gfx::CUBE_FACES>& faces, u8vec4 last) {
    constexpr int EDGE = 4;
    std::vector<std::byte> pixels;
    for (const u8vec4& colour : faces)
        for (int i = 0; i < EDGE * EDGE; ++i)
            for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<std::byte>(colour[c]));
    gfx::Texture cube({.width = EDGE,
                       .height = EDGE,
                       .dimension = gfx::TextureDimension::Cube,
                       .filter = gfx::FilterMode::Trilinear,
                       .mipmaps = true,
                       .name = "baked"},
                      pixels);
    const std::array<std::byte, 4> texel{std::byte{last.r}, std::byte{last.g}, std::byte{last.b},
                                         std::byte{last.a}};
    for (int face = 0; face < gfx::CUBE_FACES; ++face)
        cube.SetPixels(texel, cube.MipCount() - 1, face);
    return cube;
}

// Dim colours of their own on the other faces.
std::array<u8vec4, gfx::CUBE_FACES> OneFace(u8vec4 colour) {
    std::array<u8vec4, gfx::CUBE_FACES> faces{{{90, 80, 20, 255},
                                               {20, 80, 90, 255},
                                               {90, 90, 90, 255},
                                               {30, 20, 10, 255},
                                               {0, 0, 60, 255}}};
    faces[NEG_Z] = colour;
    return faces;
}

class ProbeReflectionGLTest : public test::GLFixture {
protected:
    ProbeReflectionGLTest()
        : target({.width = SIZE, .height = SIZE, .depthBits = 24, .name = "reflections"}),
          shiny(std::make_shared<gfx::Material>(gfx::Shader::Find("Standard"))) {
        // A white metal: its specular colour is white, so it shows what it reflects.
        shiny->SetFloat("_Metallic", 1.0f);
        shiny->SetFloat("_Glossiness", 1.0f);
    }

    void AddSphere(vec3 position) {
        GameObject& object = world.ActiveScene().CreateObject("Sphere");
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = sphere;
        renderer.SetSharedMaterial(shiny);
    }
    ReflectionProbe& AddProbe(vec3 position, const gfx::Texture& cube) {
        GameObject& object = world.ActiveScene().CreateObject("Probe");
        object.GetTransform().SetPosition(position);
        auto& probe = object.AddComponent<ReflectionProbe>();
        probe.mode = ReflectionProbeMode::Custom;
        probe.customBakedTexture = cube.Handle();
        return probe;
    }

    // The scene through one draw list, as a camera at EYE draws it.
    std::vector<std::uint8_t> Render() {
        gfx::Renderer::BeginView({.target = &target,
                                  .clear = gfx::ClearFlags::ColorAndDepth,
                                  .clearColor = vec4(0, 0, 0, 1),
                                  .view = View(),
                                  .projection = Projection(),
                                  .light = {.ambient = vec3(AMBIENT)}});
        RenderableSet& set = RenderableSet::Instance();
        list.Cull(set, gfx::Frustum::FromMatrix(Projection() * View()), EYE);
        list.Select(set, PassSelection{});
        list.Submit(set);
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        gfx::ReadPixels(target, pixels);
        return pixels;
    }
    // The pixel of the sphere at `centre` that faces the eye.
    static u8vec4 Middle(const std::vector<std::uint8_t>& pixels, vec3 centre) {
        const vec3 front = centre + vec3(0, 0, -0.5f);
        const vec4 clip = Projection() * View() * vec4(front, 1.0f);
        const glm::ivec2 p((vec3(clip) / clip.w + 1.0f) * 0.5f * static_cast<float>(SIZE));
        const std::uint8_t* rgba = &pixels[(static_cast<std::size_t>(p.y) * SIZE + p.x) * 4];
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    static void ExpectNear(u8vec4 actual, u8vec4 expected, const std::string& what) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 3) << what << " " << c;
    }

    test::TestEngine world;
    gfx::RenderTarget target;
    std::shared_ptr<gfx::Mesh> sphere =
        std::make_shared<gfx::Mesh>(gfx::MakeSphere(48, 32), "sphere");
    std::shared_ptr<gfx::Material> shiny;
    DrawList list;
};

// A smooth metal sphere near a probe whose cube is red behind the eye shows red where it faces
// the eye; a rough one reads the cube's smallest (blue) level; without a probe it keeps the
// ambient colour.
TEST_F(ProbeReflectionGLTest, ASphereReflectsItsProbeBlurrierTheRougherItIs) {
    const gfx::Texture cube = FacesCube(OneFace({255, 0, 0, 255}), {0, 0, 255, 255});
    AddSphere(vec3(0));
    const auto grey = static_cast<std::uint8_t>(AMBIENT * 255.0f + 0.5f);
    ExpectNear(Middle(Render(), vec3(0)), {grey, grey, grey, 255}, "no probe");

    ReflectionProbe& probe = AddProbe({0, 0, -1}, cube);
    struct Case {
        const char* name;
        float smoothness;
        u8vec4 expected;
    };
    const Case cases[] = {{"smooth", 1.0f, {255, 0, 0, 255}}, {"rough", 0.0f, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        shiny->SetFloat("_Glossiness", c.smoothness);
        const std::vector<std::uint8_t> pixels = Render();
        gfx::WritePng(test::TestPicture(std::string("probe_sphere_") + c.name + ".png"), pixels, SIZE, SIZE);
        ExpectNear(Middle(pixels, vec3(0)), c.expected, c.name);
    }

    probe.SetEnabled(false);
    ExpectNear(Middle(Render(), vec3(0)), {grey, grey, grey, 255}, "probe disabled");
}

// Four spheres share mesh and material; two probes, red on the left and green on the right,
// split them into one instanced run per probe, each reflecting its own.
TEST_F(ProbeReflectionGLTest, RenderersNearDifferentProbesDrawInSeparateRuns) {
    const gfx::Texture red = FacesCube(OneFace({255, 0, 0, 255}), {0, 0, 0, 255});
    const gfx::Texture green = FacesCube(OneFace({0, 255, 0, 255}), {0, 0, 0, 255});
    const vec3 spheres[] = {{-1.2f, 0.7f, 0}, {-1.2f, -0.7f, 0}, {1.2f, 0.7f, 0}, {1.2f, -0.7f, 0}};
    for (const vec3& at : spheres) AddSphere(at);
    Render();
    EXPECT_EQ(list.RunCount(), 1u);

    AddProbe({-3, 0, 0}, red);
    AddProbe({3, 0, 0}, green);
    const std::vector<std::uint8_t> pixels = Render();
    gfx::WritePng(test::TestPicture("probe_two_probes.png"), pixels, SIZE, SIZE);
    EXPECT_EQ(list.RunCount(), 2u);
    for (const vec3& at : spheres)
        ExpectNear(Middle(pixels, at), at.x < 0 ? u8vec4(255, 0, 0, 255) : u8vec4(0, 255, 0, 255),
                   "sphere at x " + std::to_string(at.x) + ", y " + std::to_string(at.y));
}

// A sphere between two probes whose boxes both hold it reflects the nearer, red one; each of
// these changes, made after still frames, turns it to the green one.
struct ProbeChange {
    const char* name;
    void (*change)(ReflectionProbe& red, ReflectionProbe& green, const gfx::Texture& greenCube);
};

class ProbeChangeGLTest : public ProbeReflectionGLTest,
                          public ::testing::WithParamInterface<ProbeChange> {};

TEST_P(ProbeChangeGLTest, AChangeAfterStillFramesShows) {
    const gfx::Texture redCube = FacesCube(OneFace({255, 0, 0, 255}), {0, 0, 0, 255});
    const gfx::Texture greenCube = FacesCube(OneFace({0, 255, 0, 255}), {0, 0, 0, 255});
    AddSphere(vec3(0));
    ReflectionProbe& red = AddProbe({-3, 0, 0}, redCube);
    ReflectionProbe& green = AddProbe({4, 0, 0}, greenCube);
    for (int frame = 0; frame < 2; ++frame)
        ExpectNear(Middle(Render(), vec3(0)), {255, 0, 0, 255}, "before");
    GetParam().change(red, green, greenCube);
    ExpectNear(Middle(Render(), vec3(0)), {0, 255, 0, 255}, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ProbeChangeGLTest,
    ::testing::Values(
        ProbeChange{"redMovedAway",
                    [](ReflectionProbe& red, ReflectionProbe&, const gfx::Texture&) {
                        red.GetTransform().SetPosition({-6, 0, 0});
                    }},
        ProbeChange{"redDisabled", [](ReflectionProbe& red, ReflectionProbe&,
                                      const gfx::Texture&) { red.SetEnabled(false); }},
        ProbeChange{"redGivenTheGreenCube",
                    [](ReflectionProbe& red, ReflectionProbe&, const gfx::Texture& greenCube) {
                        red.customBakedTexture = greenCube.Handle();
                    }},
        ProbeChange{"redBoxShrunk", [](ReflectionProbe& red, ReflectionProbe&,
                                       const gfx::Texture&) { red.size = vec3(1.0f); }},
        ProbeChange{"greenMoreImportant", [](ReflectionProbe&, ReflectionProbe& green,
                                             const gfx::Texture&) { green.importance = 2; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A realtime probe reflects what it rendered last, also through a smaller mip (half smooth reads
// level 2 of 16x16 faces): the cube's levels are rebuilt with each render. Behind the eye stands
// a wall the probe sees on its -z face.
TEST_F(ProbeReflectionGLTest, ARealtimeProbeReflectsItsLatestRenderThroughItsMips) {
    GameObject& wall = world.ActiveScene().CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 0, -5});
    wall.GetTransform().SetLocalScale(vec3(20));
    auto& renderer = wall.AddComponent<MeshRenderer>();
    renderer.mesh = std::make_shared<gfx::Mesh>(gfx::MakeQuad(), "wall");
    renderer.SetSharedMaterial(std::make_shared<gfx::Material>(gfx::Shader::Find("Unlit")));
    AddSphere(vec3(0));
    GameObject& object = world.ActiveScene().CreateObject("Probe");
    auto& probe = object.AddComponent<ReflectionProbe>();
    probe.resolution = 16;
    probe.clearFlags = CameraClearFlags::SolidColor;
    probe.backgroundColor = {0, 0, 0, 1};
    shiny->SetFloat("_Glossiness", 0.5f);
    for (const u8vec4 colour : {u8vec4(255, 0, 0, 255), u8vec4(0, 255, 0, 255)}) {
        renderer.GetMaterial().SetVector("_Color", vec4(colour) / 255.0f);
        const int ticket = probe.RenderProbe();
        world.RunFrames(1);
        ASSERT_TRUE(probe.IsFinishedRendering(ticket));
        ExpectNear(Middle(Render(), vec3(0)), colour, "half smooth, after a render");
    }
}

}  // namespace
}  // namespace lumo
