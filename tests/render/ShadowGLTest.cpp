/*
 * Draws a white floor under one light, with a cube above it in the shadow tests, and judges
 * shadows and cookies by the red of chosen floor points. Render fills the pixels and FloorRed
 * projects a world point through the same camera to find its byte, so a test renders before it
 * asks, and a new render replaces the earlier values. Several checks compare a point with one
 * known to be lit instead of a fixed brightness. Ambient light and quality levels outlive a test,
 * so TearDown restores the one and resets the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace lumo {
namespace {

using glm::vec3;

// A white floor whose top is y = 0 and a unit cube above its centre, seen from (0, 6, -6)
// looking down at the centre; no ambient light, so shadow is black.
class ShadowGLTest : public test::GLFixture {
protected:
    static constexpr int SIZE = 128;

    void SetUp() override {
        GLFixture::SetUp();
        // Saved before it is overwritten, since TearDown writes this value back for the tests that
        // follow.
        ambient = RenderSettings::ambientLight;
        RenderSettings::ambientLight = vec3(0.0f);
        target = std::make_unique<gfx::RenderTarget>(
            gfx::RenderTargetDesc{.width = SIZE, .height = SIZE, .depthBits = 24, .name = "view"});
        GameObject& eye = world.ActiveScene().CreateObject("Eye");
        eye.GetTransform().SetPosition({0, 6, -6});
        // Pitched down 45 degrees from 6 up and 6 back, the view's middle ray meets the floor at
        // the origin.
        eye.GetTransform().SetEulerAngles({45, 0, 0});
        camera = &eye.AddComponent<Camera>();
        camera->targetTexture = target.get();
        camera->backgroundColor = {0, 0, 0, 1};
        camera->farClipPlane = 100.0f;
        material = std::make_shared<gfx::Material>(gfx::Shader::Find("Standard"));
        // No smoothness, so that a sharp highlight does not upset the comparison of floor points.
        material->SetFloat("_Glossiness", 0.0f);
        cube = std::make_shared<gfx::Mesh>(gfx::MakeCube(), "cube");
        // Centred half a unit down and 1 high, the box has its top at y = 0; 20 wide, it reaches
        // 10 units each way, past the points the tests read.
        AddBox({0, -0.5f, 0}, {20, 1, 20});
    }

    void TearDown() override {
        RenderSettings::ambientLight = ambient;
        QualitySettings::ResetForTests();
        GLFixture::TearDown();
    }

    GameObject& AddBox(vec3 position, vec3 scale) {
        GameObject& object = world.ActiveScene().CreateObject("Box");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = cube;
        renderer.SetSharedMaterial(material);
        return object;
    }

    // Unturned, a light shines along +z; a pitch of 90 points it straight down. Shadows stay at
    // the component's default, so a test that wants them sets them on the returned light.
    Light& AddLight(LightType type, vec3 position, vec3 euler) {
        GameObject& object = world.ActiveScene().CreateObject("Light");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        Light& light = object.AddComponent<Light>();
        light.type = type;
        return light;
    }

    // Red of the floor point's pixel in the last render.
    int FloorRed(vec3 point) const {
        // Divides by w to get -1 to 1, then scales to pixels: the origin lands at 0, so at x = y =
        // 64, and its red is byte (64 * 128 + 64) * 4 = 33024. Nothing is clamped, so the point
        // has to be in view, and the camera must not have moved since the render. A point hidden
        // behind the cube would give the cube's colour.
        const glm::vec4 clip =
            camera->ProjectionMatrix() * camera->WorldToCameraMatrix() * glm::vec4(point, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * SIZE);
        const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * SIZE);
        return pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    }

    void Render(const std::string& pictureName) {
        camera->Render();
        // Four bytes a pixel, row after row, the layout FloorRed indexes.
        pixels.resize(SIZE * SIZE * 4);
        gfx::ReadPixels(*target, pixels);
        // With LUMO_TEST_PICTURES set, the picture goes under the build tree for a look.
        if (std::getenv("LUMO_TEST_PICTURES"))
            gfx::WritePng(lumo::test::TestPicture(pictureName + ".png"), pixels, SIZE, SIZE);
    }

    test::TestEngine world;
    vec3 ambient{0.0f};
    std::unique_ptr<gfx::RenderTarget> target;
    // Belongs to the Eye object in the scene; the fixture just points at it.
    Camera* camera = nullptr;
    std::shared_ptr<gfx::Material> material;
    std::shared_ptr<gfx::Mesh> cube;
    std::vector<std::uint8_t> pixels;
};

struct SunCase {
    const char* name;
    int cascades;
    LightShadows shadows;
    float pitch;     // of the sun; 90 shines straight down
    vec3 shadowAt;   // where on the floor the cube's shadow falls
    float strength;  // of the shadow: what share of the light it takes
    // PrintToStringParamName names the tests with this output, so a name must be unique and made
    // of letters, digits and underscores.
    friend std::ostream& operator<<(std::ostream& out, const SunCase& c) { return out << c.name; }
};

class SunShadowGLTest : public ShadowGLTest, public ::testing::WithParamInterface<SunCase> {};

// Floor points around the cube's shadow, close to it and far out, that the sun must still light.
constexpr vec3 LIT_FLOOR[] = {{1.5f, 0, 0}, {-1.5f, 0, 0}, {0, 0, -1.5f}, {4, 0, 3}, {-5, 0, -2}};

TEST_P(SunShadowGLTest, CubeShadowsTheFloorUntilTheQualityLevelTurnsShadowsOff) {
    const SunCase& c = GetParam();
    // The first level is in force for the first render. Its shadow distance of 40 takes in the
    // tested floor, whose farthest point is about 11.5 units from the eye.
    QualitySettings::SetLevels(
        {{"shadows",
          {.shadowResolution = 1024, .shadowDistance = 40.0f, .shadowCascades = c.cascades}},
         {"no shadows", {.shadowQuality = ShadowQuality::Disable}}});
    AddBox({0, 3, 0}, vec3(1));
    Light& sun = AddLight(LightType::Directional, {0, 10, 0}, {c.pitch, 0, 0});
    sun.shadows = c.shadows;
    sun.shadowStrength = c.strength;

    Render(std::string("shadow_sun_") + c.name);
    // Checked first because LIT_FLOOR[0] is the yardstick below: a dark picture would otherwise
    // make the shadow look right.
    for (const vec3& point : LIT_FLOOR)
        EXPECT_GT(FloorRed(point), 150) << point.x << " " << point.z;
    // With strength 0.5 and a lit red of 200 the shadow should read 100, and with strength 1 it
    // should read 0, give or take 8.
    EXPECT_NEAR(FloorRed(c.shadowAt), FloorRed(LIT_FLOOR[0]) * (1.0f - c.strength), 8);

    // The sun still asks for shadows, so what follows depends on the quality level alone.
    QualitySettings::SetQualityLevel(1);
    Render(std::string("shadow_sun_off_") + c.name);
    EXPECT_GT(FloorRed(c.shadowAt), 150);
    EXPECT_NEAR(FloorRed(c.shadowAt), FloorRed(LIT_FLOOR[0]), 8);
}

// Straight down, the cube at height 3 shadows x and z from -0.5 to 0.5, clear of the lit points at
// 1.5. At 45 degrees a point moves along z by its height, so the shadow runs from z = 2 to 4, and
// the lit point at (4, 0, 3) stays clear by its x.
INSTANTIATE_TEST_SUITE_P(
    Cascades, SunShadowGLTest,
    ::testing::Values(
        SunCase{"one_cascade_hard_overhead", 1, LightShadows::Hard, 90, {0, 0, 0}, 1.0f},
        // Shining along +z at 45 degrees, the shadow lands 3 units beyond the cube.
        SunCase{"four_cascades_soft_oblique", 4, LightShadows::Soft, 45, {0, 0, 3}, 1.0f},
        SunCase{"two_cascades_half_strength", 2, LightShadows::Hard, 90, {0, 0, 0}, 0.5f}),
    ::testing::PrintToStringParamName());

TEST_F(ShadowGLTest, NoShadowWhereTheDeviceHasNone) {
    AddBox({0, 3, 0}, vec3(1));
    AddLight(LightType::Directional, {0, 10, 0}, {90, 0, 0}).shadows = LightShadows::Hard;
    // Starts from the real device's values and changes one flag, so the rest of the renderer
    // behaves as usual. The override has to be in place before the render.
    gfx::DeviceInfo device = gfx::GetDeviceInfo();
    device.supportsShadows = false;
    gfx::SetDeviceOverride(device);
    Render("shadow_no_device_support");
    EXPECT_NEAR(FloorRed({0, 0, 0}), FloorRed(LIT_FLOOR[0]), 8);
}

TEST_F(ShadowGLTest, LightWithoutShadowsCastsNone) {
    AddBox({0, 3, 0}, vec3(1));
    // The same sun as in the overhead cases, but its shadows are left at the default, which must
    // be none.
    AddLight(LightType::Directional, {0, 10, 0}, {90, 0, 0});
    Render("shadow_light_without");
    EXPECT_NEAR(FloorRed({0, 0, 0}), FloorRed(LIT_FLOOR[0]), 8);
}

// A camera told to go without them draws the shadowing light's scene unshadowed; the next one
// with them shadows it again.
TEST_F(ShadowGLTest, CameraWithoutShadowsDrawsUnshadowed) {
    AddBox({0, 3, 0}, vec3(1));
    AddLight(LightType::Directional, {0, 10, 0}, {90, 0, 0}).shadows = LightShadows::Hard;
    camera->renderShadows = false;
    Render("shadow_camera_without");
    EXPECT_NEAR(FloorRed({0, 0, 0}), FloorRed(LIT_FLOOR[0]), 8);
    // The second render shows that the scene does have a shadow to lose, and that the camera's
    // setting does not stick.
    camera->renderShadows = true;
    Render("shadow_camera_with");
    EXPECT_LT(FloorRed({0, 0, 0}), 20);
}

TEST_F(ShadowGLTest, SpotLightShadowsTheFloorUnderACasterInItsCone) {
    // The cube's top, at y = 3, is 2 below the light and the floor 5 below, so its half width of
    // 0.5 grows to 0.5 * 5 / 2 = 1.25 on the floor. The points at 1.5 are just outside the shadow
    // and well inside the cone, which is 5 wide on each side there.
    AddBox({0, 2.5f, 0}, vec3(1));
    Light& spot = AddLight(LightType::Spot, {0, 5, 0}, {90, 0, 0});
    spot.spotAngle = 90.0f;
    spot.range = 30.0f;
    spot.intensity = 2.0f;
    spot.shadows = LightShadows::Hard;
    Render("shadow_spot");
    EXPECT_LT(FloorRed({0, 0, 0}), 20);
    EXPECT_GT(FloorRed({1.5f, 0, 0}), 150);
    EXPECT_GT(FloorRed({-1.5f, 0, 0}), 150);
}

struct CookieCase {
    const char* name;
    LightType type;
    std::vector<vec3> dark;  // floor points the cookie darkens
    // Must not be empty: the first point is the yardstick once the cookie is gone.
    std::vector<vec3> lit;
    friend std::ostream& operator<<(std::ostream& out, const CookieCase& c) {
        return out << c.name;
    }
};

class CookieGLTest : public ShadowGLTest, public ::testing::WithParamInterface<CookieCase> {};

// A cookie dark over its left half, on a light shining straight down: the floor goes dark where
// the cookie is, and taking the cookie away lights the same points alike.
TEST_P(CookieGLTest, CookieShapesTheLightUntilItIsTakenAway) {
    const CookieCase& c = GetParam();
    constexpr int COOKIE = 8;
    std::vector<std::byte> halves(COOKIE * COOKIE * 4);
    // Columns 0 to 3 are black and 4 to 7 white, with alpha 255 throughout. The pattern is thus in
    // the colour alone: a light that read the cookie's alpha would leave the dark points lit.
    for (int y = 0; y < COOKIE; ++y)
        for (int x = 0; x < COOKIE; ++x)
            for (int channel = 0; channel < 4; ++channel)
                halves[(y * COOKIE + x) * 4 + channel] =
                    std::byte(x >= COOKIE / 2 || channel == 3 ? 255 : 0);
    // Point filtering keeps the edge between the halves hard, and repeat lets the directional
    // light tile the picture.
    gfx::Texture cookie(gfx::TextureDesc{.width = COOKIE,
                                         .height = COOKIE,
                                         .filter = gfx::FilterMode::Point,
                                         .wrap = gfx::WrapMode::Repeat,
                                         .name = "halves"},
                        halves);
    Light& light = AddLight(c.type, {0, 5, 0}, {90, 0, 0});
    light.spotAngle = 90.0f;
    light.range = 30.0f;
    // The spot gets twice the intensity, so that its lit point still reads above 150 from 5 units
    // up.
    light.intensity = c.type == LightType::Spot ? 2.0f : 1.0f;
    light.cookie = cookie.Handle();
    light.cookieSize = 4.0f;

    Render(std::string("cookie_") + c.name);
    for (const vec3& point : c.dark) EXPECT_LT(FloorRed(point), 10) << point.x;
    for (const vec3& point : c.lit) EXPECT_GT(FloorRed(point), 150) << point.x;

    // An empty handle takes the cookie away; nothing else changes, so the dark points must catch
    // up with the lit one.
    light.cookie = {};
    Render(std::string("cookie_off_") + c.name);
    for (const vec3& point : c.dark) EXPECT_NEAR(FloorRed(point), FloorRed(c.lit[0]), 8) << point.x;
}

// The directional tile is centred on the light: x from -2 to 0 is dark and 0 to 2 lit. Four units
// on, 2 to 4 is dark again, which covers the point at 3, and -4 to -2 is lit, which covers the one
// at -3.
INSTANTIATE_TEST_SUITE_P(Lights, CookieGLTest,
                         ::testing::Values(CookieCase{"spot_over_its_cone",
                                                      LightType::Spot,
                                                      {{-1.5f, 0, 0}},
                                                      {{1.5f, 0, 0}}},
                                           // Tiled every 4 units from the light's position.
                                           CookieCase{"directional_tiled",
                                                      LightType::Directional,
                                                      {{-1, 0, 0}, {3, 0, 0}},
                                                      {{-3, 0, 0}, {1, 0, 0}}}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace lumo
