#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

using glm::vec3;

std::vector<std::string> hookCalls;

class CameraHooks : public lumo::Behaviour {
    LUMO_BEHAVIOUR(CameraHooks)
    void OnPreCull() { hookCalls.push_back(Name() + " OnPreCull"); }
    void OnPreRender() { hookCalls.push_back(Name() + " OnPreRender"); }
    void OnPostRender() { hookCalls.push_back(Name() + " OnPostRender"); }
};

class CameraRender : public lumo::test::GLFixture {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        GLFixture::SetUp();
        lumo::RenderSettings::ambientLight = vec3(0.2f);
        target = std::make_unique<lumo::gfx::RenderTarget>(lumo::gfx::RenderTargetDesc{
            .width = SIZE, .height = SIZE, .depthBits = 24, .name = "camera test"});
    }

    lumo::Camera& AddCamera(const char* name, float depth) {
        lumo::GameObject& object = world.ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition({0, 0, -3});
        auto& camera = object.AddComponent<lumo::Camera>();
        camera.targetTexture = target.get();
        camera.backgroundColor = {0, 0, 1, 1};
        camera.depth = depth;
        return camera;
    }

    lumo::GameObject& AddSphere(vec3 position) {
        lumo::GameObject& object = world.ActiveScene().CreateObject("Sphere");
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(), "sphere");
        renderer.SetSharedMaterial(
            std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Lit")));
        renderer.GetMaterial().SetVector("_Color", {1, 0, 0, 1});
        return object;
    }

    std::vector<uint8_t> Read() {
        std::vector<uint8_t> pixels(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(*target, pixels);
        return pixels;
    }
    static const uint8_t* At(const std::vector<uint8_t>& pixels, int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    }

    lumo::test::TestEngine world;
    std::unique_ptr<lumo::gfx::RenderTarget> target;
};

TEST_F(CameraRender, LitSphereIsLambertShadedAndTheBackgroundIsTheClearColour) {
    lumo::Camera& camera = AddCamera("Camera", 0);
    AddSphere({0, 0, 0});
    lumo::GameObject& sun = world.ActiveScene().CreateObject("Sun");
    sun.GetTransform().LookAt({0, 0, 1});  // light travels along +z, the way the camera looks
    sun.AddComponent<lumo::Light>().intensity = 0.5f;

    camera.Render();
    const std::vector<uint8_t> pixels = Read();
    // The sphere is about 9 pixels in radius. Its centre faces the light: red * (0.2 + 0.5).
    const uint8_t* centre = At(pixels, SIZE / 2, SIZE / 2);
    EXPECT_NEAR(centre[0], 0.7 * 255, 3);
    EXPECT_LE(centre[1], 2);
    EXPECT_LE(centre[2], 2);
    // Two thirds out, the surface turns away from the light: darker, but above ambient.
    const uint8_t* side = At(pixels, SIZE / 2 + 6, SIZE / 2);
    EXPECT_GT(side[0], 0.2 * 255 + 10);
    EXPECT_LT(side[0], centre[0] - 10);
    const uint8_t* corner = At(pixels, 0, 0);
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[2], 255);
}

// A sun pitched 90 degrees shines straight down: the top of the sphere is lit, the bottom only
// by the ambient light.
TEST_F(CameraRender, SunPitchedNinetyDegreesLightsFromAbove) {
    lumo::Camera& camera = AddCamera("Camera", 0);
    AddSphere({0, 0, 0});
    lumo::GameObject& sun = world.ActiveScene().CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    sun.AddComponent<lumo::Light>().intensity = 0.5f;

    camera.Render();
    const std::vector<uint8_t> pixels = Read();
    EXPECT_GT(At(pixels, SIZE / 2, SIZE / 2 + 6)[0], 0.2 * 255 + 40);
    EXPECT_NEAR(At(pixels, SIZE / 2, SIZE / 2 - 6)[0], 0.2 * 255, 2);
}

struct SightCase {
    const char* name;
    vec3 eye;
    vec3 eulerAngles;
    vec3 object;
    glm::ivec2 pixel;  // from the bottom left
    bool seen;
};

void PrintTo(const SightCase& sight, std::ostream* out) { *out << sight.name; }

class CameraSight : public CameraRender, public ::testing::WithParamInterface<SightCase> {};

// Where a sphere lands in the picture pins the convention: forward +z, +x on the right, +y at
// the top, and the camera's turns.
TEST_P(CameraSight, SphereLandsWhereTheConventionPutsIt) {
    const SightCase& sight = GetParam();
    lumo::Camera& camera = AddCamera("Camera", 0);
    camera.GetTransform().SetPosition(sight.eye);
    camera.GetTransform().SetEulerAngles(sight.eulerAngles);
    AddSphere(sight.object);

    camera.Render();
    const std::vector<uint8_t> pixels = Read();
    const uint8_t* pixel = At(pixels, sight.pixel.x, sight.pixel.y);
    if (sight.seen) {
        EXPECT_GE(pixel[0], 0.2 * 255 - 2);  // at least the ambient share of red
        EXPECT_LE(pixel[2], 2);
    } else {
        EXPECT_EQ(pixel[0], 0);
        EXPECT_EQ(pixel[2], 255);
    }
}

// The middle of the 64-pixel target. 60 degrees high, 3 units away: one unit aside lands at 0.58
// of the half width, pixel 50 or 13.
constexpr int C = 32;
INSTANTIATE_TEST_SUITE_P(
    Convention, CameraSight,
    ::testing::Values(
        SightCase{"ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 3}, {C, C}, true},
        SightCase{"behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -3}, {C, C}, false},
        SightCase{"lowered eye looks along z",
                  {0, -0.4f, 0.4f},
                  {0, 0, 0},
                  {0, -0.4f, 3.4f},
                  {C, C},
                  true},
        SightCase{"right is right", {0, 0, 0}, {0, 0, 0}, {1, 0, 3}, {50, C}, true},
        SightCase{"up is up", {0, 0, 0}, {0, 0, 0}, {0, 1, 3}, {C, 50}, true},
        SightCase{"pitch 90 looks down", {0, 0, 0}, {90, 0, 0}, {0, -3, 0}, {C, C}, true},
        SightCase{
            "looking down, z is at the top", {0, 0, 0}, {90, 0, 0}, {0, -3, 1}, {C, 50}, true},
        SightCase{"yaw 90 looks along x", {0, 0, 0}, {0, 90, 0}, {3, 0, 0}, {C, C}, true},
        SightCase{"looking along x, -z is on the right",
                  {0, 0, 0},
                  {0, 90, 0},
                  {3, 0, -1},
                  {50, C},
                  true},
        SightCase{"roll 90 turns the picture", {0, 0, 0}, {0, 0, 90}, {1, 0, 3}, {C, 13}, true}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(CameraRender, ObjectsOutsideTheFrustumAreCulledAndBoxesTestAgainstPlanes) {
    lumo::Camera& camera = AddCamera("Camera", 0);
    lumo::GameObject& sphere = AddSphere({0, 0, -10});  // behind the camera
    camera.Render();
    EXPECT_EQ(At(Read(), SIZE / 2, SIZE / 2)[2], 255);

    const lumo::gfx::Frustum frustum = camera.CalculateFrustum();
    EXPECT_FALSE(frustum.Intersects(sphere.GetComponent<lumo::MeshRenderer>()->WorldBounds()));
    EXPECT_TRUE(frustum.Intersects({{0, 0, 5}, vec3(0.01f)}));
    EXPECT_TRUE(frustum.Intersects({{100, 0, 5}, vec3(99.0f)}));   // crosses a side plane
    EXPECT_FALSE(frustum.Intersects({{0, 0, 2000}, vec3(1.0f)}));  // beyond the far plane
    EXPECT_EQ(camera.ActualRenderingPath(), lumo::RenderingPath::Forward);
}

// GL picks a cube face and its (s, t) for a direction from the major axis (GL's cube map face
// selection table); a face rendered into texture keeps pixel x along s and y along t. So every
// direction a face camera renders must select that face and land on its own pixel.
TEST(CubemapFaceTest, FaceCamerasMatchGLsFaceLayout) {
    struct Layout {
        int scAxis, scSign, tcAxis, tcSign;  // axis 0, 1, 2 for x, y, z
    };
    // sc and tc of +X, -X, +Y, -Y, +Z, -Z.
    constexpr Layout TABLE[6] = {{2, -1, 1, -1}, {2, 1, 1, -1}, {0, 1, 2, 1},
                                 {0, 1, 2, -1},  {0, 1, 1, -1}, {0, -1, 1, -1}};
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        const glm::quat rotation = lumo::CubemapFaceRotation(static_cast<lumo::CubemapFace>(face));
        const glm::mat4 toWorld = glm::inverse(lumo::CubemapFaceProjection(0.1f, 10.0f) *
                                               glm::mat4_cast(glm::inverse(rotation)));
        for (glm::vec2 ndc : {glm::vec2(0), glm::vec2(0.5f, 0.25f), glm::vec2(-0.75f, 0.5f),
                              glm::vec2(0.25f, -0.9f)}) {
            const glm::vec4 point = toWorld * glm::vec4(ndc, 0.5f, 1.0f);
            const vec3 r = vec3(point) / point.w;
            const vec3 size = glm::abs(r);
            const int major = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
            ASSERT_EQ(major * 2 + (r[major] < 0 ? 1 : 0), face) << ndc.x << ", " << ndc.y;
            const Layout& layout = TABLE[face];
            const float s = (layout.scSign * r[layout.scAxis] / size[major] + 1) / 2;
            const float t = (layout.tcSign * r[layout.tcAxis] / size[major] + 1) / 2;
            EXPECT_NEAR(s, (ndc.x + 1) / 2, 1e-5f);
            EXPECT_NEAR(t, (ndc.y + 1) / 2, 1e-5f);
        }
    }
}

TEST_F(CameraRender, FrameRendersCamerasByDepthWithTheirHooksAround) {
    lumo::SceneRenderer renderer;
    world.engine->SetRenderer(&renderer);
    AddCamera("Late", 5).GetGameObject().AddComponent<CameraHooks>();
    AddCamera("Early", -1).GetGameObject().AddComponent<CameraHooks>();
    hookCalls.clear();
    world.RunFrames(1);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"Early OnPreCull", "Early OnPreRender",
                                                   "Early OnPostRender", "Late OnPreCull",
                                                   "Late OnPreRender", "Late OnPostRender"}));
    world.engine->SetRenderer(nullptr);
}

}  // namespace
