#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Frustum.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderableSet.h"
#include "engine/render/LightSet.h"
#include "engine/render/RenderSettings.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace lumo {
namespace {

using glm::vec3;
using glm::vec4;

// From z = -4 looking along +z through a 90 degree square view, so a pixel's centre lands on the
// wall at z = 0 at x, y = ((pixel + 0.5) / 32 - 1) * 4.
constexpr int SIZE = 64;
constexpr float EYE_Z = -4.0f;
constexpr int TOLERANCE = 3;  // 8-bit steps

glm::mat4 View() { return glm::lookAtLH(vec3(0, 0, EYE_Z), vec3(0), vec3(0, 1, 0)); }
glm::mat4 Projection() { return glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.1f, 100.0f); }
float WallCoordinate(int pixel) { return ((pixel + 0.5f) / (SIZE / 2) - 1.0f) * -EYE_Z; }
vec3 WallPoint(int x, int y) { return {WallCoordinate(x), WallCoordinate(y), 0.0f}; }

// The shader's lighting in C++ (include/Lighting.glsl), to say what each pixel must be.
vec3 Shade(vec3 albedo, float metallic, float smoothness, vec3 n, vec3 toEye, vec3 toLight,
           vec3 arriving) {
    constexpr float PI = 3.14159265f;
    const float nl = std::max(glm::dot(n, toLight), 0.0f);
    if (nl <= 0.0f) return vec3(0.0f);
    const vec3 h = glm::normalize(toLight + toEye);
    const float nv = std::max(glm::dot(n, toEye), 1e-4f);
    const float nh = std::max(glm::dot(n, h), 0.0f);
    const float lh = std::max(glm::dot(toLight, h), 0.0f);
    const float a = std::pow(std::max(1.0f - smoothness, 0.03f), 2.0f);
    const float d = nh * nh * (a * a - 1.0f) + 1.0f;
    const float distribution = a * a / (PI * d * d);
    const float k = a * 0.5f;
    const float visibility = 0.25f / ((nl * (1 - k) + k) * (nv * (1 - k) + k));
    const vec3 f0 = glm::mix(vec3(0.04f), albedo, metallic);
    const vec3 fresnel = f0 + (1.0f - f0) * std::pow(1.0f - lh, 5.0f);
    const vec3 diffuse = albedo * (1.0f - metallic) * (1.0f - fresnel);
    return (diffuse + PI * distribution * visibility * fresnel) * arriving * nl;
}

vec3 Arriving(const gfx::ViewLight& light, vec3 at, vec3& toLight) {
    if (light.kind == gfx::LightKind::Directional) {
        toLight = -glm::normalize(light.direction);
        return light.color * light.intensity;
    }
    const vec3 offset = light.position - at;
    const float distance = glm::length(offset);
    toLight = offset / distance;
    const float x = distance / light.range;
    const float window = std::clamp(1.0f - x * x, 0.0f, 1.0f);
    float falloff = window * window;
    if (light.kind == gfx::LightKind::Spot) {
        const float half = glm::radians(light.spotAngle) * 0.5f;
        const float outer = std::cos(half), inner = std::cos(half * 0.8f);
        const float t = std::clamp(
            (glm::dot(-toLight, glm::normalize(light.direction)) - outer) / (inner - outer), 0.0f,
            1.0f);
        falloff *= t * t * (3.0f - 2.0f * t);
    }
    return light.color * light.intensity * falloff;
}

// A white, rough, non-metal wall facing the eye, lit by these lights.
vec3 ExpectedWall(const gfx::ViewLights& lights, vec3 at, vec3 normal = {0, 0, -1}) {
    vec3 sum(0.0f);
    for (int i = 0; i < std::min(lights.count, lights.perObject); ++i) {
        vec3 toLight;
        const vec3 arriving = Arriving(lights.lights[i], at, toLight);
        sum += Shade(vec3(1.0f), 0.0f, 0.0f, normal, glm::normalize(vec3(0, 0, EYE_Z) - at),
                     toLight, arriving);
    }
    return glm::min(sum, vec3(1.0f)) * 255.0f;
}

class LightingGLTest : public test::GLFixture {
protected:
    LightingGLTest()
        : target({.width = SIZE, .height = SIZE, .depthBits = 24, .name = "lighting"}),
          wall(Wall(), "wall"),
          material(gfx::Shader::Find("Standard")) {
        material.SetFloat("_Glossiness", 0.0f);
        material.SetFloat("_Metallic", 0.0f);
    }
    void TearDown() override {
        QualitySettings::ResetForTests();
        RenderSettings::fog = false;
        GLFixture::TearDown();
    }

    // A quad facing -z, towards the eye, with tangents along its u.
    static gfx::MeshData Wall() {
        gfx::MeshData quad = gfx::MakeQuad();
        quad.tangents.assign(quad.positions.size(), vec4(1, 0, 0, 1));
        return quad;
    }
    // Turned to face the eye, `size` across, `depth` in front of it.
    static glm::mat4 WallAt(float size, float depth = -EYE_Z, vec3 offset = vec3(0.0f)) {
        return glm::translate(glm::mat4(1.0f), offset + vec3(0, 0, EYE_Z + depth)) *
               glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), vec3(0, 1, 0)) *
               glm::scale(glm::mat4(1.0f), vec3(size));
    }

    std::vector<std::uint8_t> Render(const gfx::ViewDesc& base,
                                     std::initializer_list<glm::mat4> walls,
                                     gfx::Material* with = nullptr) {
        gfx::ViewDesc view = base;
        view.target = &target;
        view.clear = gfx::ClearFlags::ColorAndDepth;
        view.view = View();
        view.projection = Projection();
        gfx::Renderer::BeginView(view);
        for (const glm::mat4& model : walls)
            gfx::Renderer::Draw(wall, with ? *with : material, 0, model);
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        gfx::ReadPixels(target, pixels);
        return pixels;
    }
    static glm::ivec3 At(const std::vector<std::uint8_t>& pixels, int x, int y) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(glm::ivec3 actual, vec3 expected, const std::string& what) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual[c], expected[c], TOLERANCE) << what << ", channel " << c;
    }

    gfx::RenderTarget target;
    gfx::Mesh wall;
    gfx::Material material;
};

gfx::ViewLights LightsOf(std::initializer_list<gfx::ViewLight> lights) {
    gfx::ViewLights result;
    for (const gfx::ViewLight& light : lights) result.lights[result.count++] = light;
    return result;
}

// Along the wall's middle row, a point light 1 in front of the wall with range 3 lights what is
// nearer than 3 (falling off smoothly) and nothing past it; a spot light 2 in front with a 60
// degree cone lights inside its cone (to x = 1.15) and nothing outside, however near.
TEST_F(LightingGLTest, PointAndSpotLightsReachOnlyTheirRangeAndCone) {
    struct Case {
        const char* name;
        gfx::ViewLight light;
        std::vector<std::pair<int, bool>> pixels;  // column, lit
    };
    const Case cases[] = {
        {"point",
         {.kind = gfx::LightKind::Point, .position = {0, 0, -1}, .intensity = 1, .range = 3},
         {{32, true}, {40, true}, {46, true}, {56, false}, {62, false}, {4, false}}},
        {"spot",
         {.kind = gfx::LightKind::Spot,
          .position = {0, 0, -2},
          .intensity = 1,
          .range = 10,
          .spotAngle = 60},
         {{32, true}, {38, true}, {25, true}, {44, false}, {50, false}, {18, false}}},
    };
    for (const Case& c : cases) {
        const gfx::ViewLights lights = LightsOf({c.light});
        const std::vector<std::uint8_t> pixels = Render({.lights = lights}, {WallAt(20)});
        gfx::WritePng(test::TestPicture(std::string("lighting_") + c.name + ".png"), pixels, SIZE, SIZE);
        for (const auto& [x, lit] : c.pixels) {
            const vec3 expected = ExpectedWall(lights, WallPoint(x, SIZE / 2));
            const std::string what = std::string(c.name) + " column " + std::to_string(x);
            ASSERT_EQ(expected.r > 20.0f, lit) << what << ": the case table is off";
            ExpectNear(At(pixels, x, SIZE / 2), expected, what);
            if (!lit) {
                EXPECT_EQ(At(pixels, x, SIZE / 2), glm::ivec3(0)) << what;
            }
        }
    }
}

// Each renderer gets the active level's pixel-light count of the view's lights: directional ones
// first, then by intensity over distance from the renderer. Lights are scene Light components
// gathered as a camera does; the renderers draw through a draw list as one instanced run, each
// instance with its own lights.
TEST_F(LightingGLTest, PixelLightCountLimitsTheLightsEachRendererGets) {
    struct Case {
        const char* name;
        int pixelLights;
        std::vector<gfx::ViewLight> lights;  // as scene lights
        std::vector<int> left, right;        // the ones each wall must show
    };
    // Two walls side by side, at x = -1.5 and 1.5; red is nearest the left one, green the right,
    // blue between them.
    const gfx::ViewLight red{
        .kind = gfx::LightKind::Point, .position = {-1.5f, 0, -1}, .color = {1, 0, 0}, .range = 6};
    const gfx::ViewLight green{
        .kind = gfx::LightKind::Point, .position = {1.5f, 0, -1}, .color = {0, 1, 0}, .range = 6};
    const gfx::ViewLight blue{
        .kind = gfx::LightKind::Point, .position = {0, 0, -1.5f}, .color = {0, 0, 1}, .range = 6};
    const gfx::ViewLight sun{.kind = gfx::LightKind::Directional, .intensity = 0.2f};
    const Case cases[] = {
        {"one each, the nearest", 1, {blue, red, green}, {1}, {2}},
        {"two, the nearest two", 2, {blue, red, green}, {1, 0}, {2, 0}},
        {"four, all of them", 4, {blue, red, green}, {0, 1, 2}, {0, 1, 2}},
        {"one, the sun before nearer lights", 1, {red, sun, green}, {1}, {1}},
    };
    const auto mesh = std::make_shared<gfx::Mesh>(Wall(), "wall");
    const auto shared = std::make_shared<gfx::Material>(material);
    for (const Case& c : cases) {
        test::TestEngine world;
        QualitySettings::SetLevels({{"level", {.pixelLightCount = c.pixelLights}}});
        for (const gfx::ViewLight& l : c.lights) {
            GameObject& object = world.ActiveScene().CreateObject("light");
            object.GetTransform().SetPosition(l.position);
            object.GetTransform().LookAt(l.position + l.direction);
            Light& light = object.AddComponent<Light>();
            light.type =
                l.kind == gfx::LightKind::Point ? LightType::Point : LightType::Directional;
            light.color = l.color;
            light.intensity = l.intensity;
            light.range = l.range;
        }
        // Both walls share mesh and material, so they draw as one instanced run.
        for (const float x : {-1.5f, 1.5f}) {
            GameObject& object = world.ActiveScene().CreateObject("wall");
            object.GetTransform().SetPosition({x, 0, 0});
            object.GetTransform().SetEulerAngles({0, 180, 0});
            object.GetTransform().SetLocalScale(vec3(2.9f));
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = mesh;
            renderer.SetSharedMaterial(shared);
        }
        RenderSettings::ambientLight = vec3(0.0f);
        gfx::ViewDesc view{.target = &target,
                           .clear = gfx::ClearFlags::ColorAndDepth,
                           .view = View(),
                           .projection = Projection()};
        GatherLights(vec3(0, 0, EYE_Z), view);
        ASSERT_EQ(view.lights.count, static_cast<int>(c.lights.size())) << c.name;
        EXPECT_EQ(view.lights.perObject, c.pixelLights) << c.name;
        gfx::Renderer::BeginView(view);
        DrawList list;
        list.Cull(RenderableSet::Instance(), gfx::Frustum::FromMatrix(Projection() * View()),
                  vec3(0, 0, EYE_Z));
        list.Select(RenderableSet::Instance(), PassSelection{});
        list.Submit(RenderableSet::Instance());
        EXPECT_EQ(list.RunCount(), 1u) << c.name;
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        gfx::ReadPixels(target, pixels);
        for (int side = 0; side < 2; ++side) {
            gfx::ViewLights shown;
            for (const int i : side ? c.right : c.left) shown.lights[shown.count++] = c.lights[i];
            for (const int x : {side ? 44 : 20, side ? 36 : 28}) {
                const vec3 expected = ExpectedWall(shown, WallPoint(x, SIZE / 2));
                ExpectNear(At(pixels, x, SIZE / 2), expected,
                           std::string(c.name) + " column " + std::to_string(x));
            }
        }
    }
}

// Fog keeps exp(-density d), exp(-(density d)^2) or (end - d) / (end - start) of the surface's
// colour at view depth d and pulls the rest to the fog colour: the farther, the more. The wall is
// unlit and shows only its emission, which also shows that emission needs no light.
TEST_F(LightingGLTest, FogPullsFarGeometryTowardsTheFogColour) {
    const vec3 emission{0.2f, 0.6f, 0.4f};
    const vec4 fogColor{0.9f, 0.3f, 0.1f, 1.0f};
    struct Case {
        const char* name;
        std::optional<gfx::FogMode> mode;  // none: fog off
        float density;
    };
    const Case cases[] = {{"off", std::nullopt, 0.0f},
                          {"linear", gfx::FogMode::Linear, 0.0f},
                          {"exponential", gfx::FogMode::Exponential, 0.08f},
                          {"exponential squared", gfx::FogMode::ExponentialSquared, 0.06f}};
    material.SetColor("_Color", vec4(0, 0, 0, 1));
    material.SetColor("_EmissionColor", vec4(emission, 1));
    for (const Case& c : cases) {
        float lastKeep = 2.0f;
        for (const float depth : {2.0f, 8.0f, 16.0f, 30.0f}) {
            gfx::ViewDesc view{.clearColor = vec4(0, 0, 0, 1)};
            view.fog = {.enabled = c.mode.has_value(),
                        .mode = c.mode.value_or(gfx::FogMode::Linear),
                        .color = fogColor,
                        .start = 4.0f,
                        .end = 24.0f,
                        .density = c.density};
            const std::vector<std::uint8_t> pixels = Render(view, {WallAt(4 * depth, depth)});
            float keep = 1.0f;
            if (c.mode == gfx::FogMode::Linear)
                keep = std::clamp((24.0f - depth) / 20.0f, 0.0f, 1.0f);
            else if (c.mode == gfx::FogMode::Exponential)
                keep = std::exp(-c.density * depth);
            else if (c.mode == gfx::FogMode::ExponentialSquared)
                keep = std::exp(-std::pow(c.density * depth, 2.0f));
            const vec3 expected = glm::mix(vec3(fogColor), emission, keep) * 255.0f;
            const std::string what = std::string(c.name) + " at " + std::to_string(depth);
            ExpectNear(At(pixels, SIZE / 2, SIZE / 2), expected, what);
            ExpectNear(At(pixels, 3, 60), expected, what + ", corner");
            if (c.mode) {
                EXPECT_LE(keep, lastKeep) << what;
            }
            lastKeep = keep;
        }
    }
}

// Under a light shining straight at the wall, the map's normal decides the shading: an unset map
// and a flat one leave the vertex normal (full light), a map tilting the normal 36.87 degrees
// towards the tangent leaves cos = 0.8 of it; the specular highlight moves with it too.
TEST_F(LightingGLTest, NormalMapChangesShading) {
    struct Case {
        const char* name;
        std::optional<glm::u8vec4> texel;  // none: no map set
        vec3 tangentNormal;
    };
    const Case cases[] = {
        {"unset", std::nullopt, {0, 0, 1}},
        {"flat", glm::u8vec4(128, 128, 255, 255), {0, 0, 1}},
        {"tilted", glm::u8vec4(204, 128, 230, 255), {0.6f, 0, 0.8f}},
    };
    const gfx::ViewLights lights = LightsOf(
        {{.kind = gfx::LightKind::Directional, .direction = {0, 0, 1}, .intensity = 0.8f}});
    for (const Case& c : cases) {
        gfx::Material bumped(material);
        std::optional<gfx::Texture> map;
        if (c.texel) {
            const std::vector<glm::u8vec4> texels(4, *c.texel);
            map.emplace(gfx::TextureDesc{.width = 2, .height = 2, .name = c.name},
                        std::as_bytes(std::span(texels)));
            bumped.SetTexture("_BumpMap", *map);
        }
        const std::vector<std::uint8_t> pixels = Render({.lights = lights}, {WallAt(20)}, &bumped);
        // The wall turned to face the eye: its tangent (object +x) runs along world -x.
        const vec3 normal =
            glm::normalize(vec3(-c.tangentNormal.x, c.tangentNormal.y, -c.tangentNormal.z));
        for (const int x : {32, 16, 48}) {
            const vec3 expected = ExpectedWall(lights, WallPoint(x, SIZE / 2), normal);
            ExpectNear(At(pixels, x, SIZE / 2), expected,
                       std::string(c.name) + " column " + std::to_string(x));
        }
    }
    // The cases differ by more than the tolerance.
    const vec3 centre = WallPoint(32, 32);
    EXPECT_GT(ExpectedWall(lights, centre).r - ExpectedWall(lights, centre, {-0.6f, 0, -0.8f}).r,
              20.0f);
}

// Without lights a surface shows its emission plus what the ambient colour gives its albedo
// (with the 4% a non-metal reflects); _MainTex_ST scales and offsets the albedo texture. The
// texture is red then blue along u, which runs right to left on the wall as the eye sees it.
TEST_F(LightingGLTest, EmissionAndAmbientShowWithoutLightsAndTexturesTakeTheirScaleAndOffset) {
    const std::uint8_t texels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    const gfx::Texture stripes({.width = 2,
                                .height = 1,
                                .filter = gfx::FilterMode::Point,
                                .wrap = gfx::WrapMode::Repeat,
                                .name = "stripes"},
                               std::as_bytes(std::span(texels)));
    const vec3 red{1, 0, 0}, blue{0, 0, 1};
    struct Case {
        const char* name;
        vec3 ambient;
        vec3 emission;
        glm::vec2 scale, offset;
        std::vector<std::pair<int, vec3>> albedo;  // by column of the middle row
    };
    const Case cases[] = {
        {"emission alone", vec3(0), {0.2f, 0.6f, 0.4f}, {1, 1}, {0, 0}, {{48, red}, {16, blue}}},
        {"ambient", vec3(0.5f), vec3(0), {1, 1}, {0, 0}, {{48, red}, {16, blue}}},
        {"ambient and emission",
         vec3(0.5f),
         {0.1f, 0.2f, 0.3f},
         {1, 1},
         {0, 0},
         {{48, red}, {16, blue}}},
        {"offset by half", vec3(0.5f), vec3(0), {1, 1}, {0.5f, 0}, {{48, blue}, {16, red}}},
        {"scaled twice",
         vec3(0.5f),
         vec3(0),
         {2, 1},
         {0, 0},
         {{56, red}, {40, blue}, {24, red}, {8, blue}}},
    };
    for (const Case& c : cases) {
        gfx::Material surface(material);
        surface.SetTexture("_MainTex", stripes);
        surface.SetTextureScale("_MainTex", c.scale);
        surface.SetTextureOffset("_MainTex", c.offset);
        surface.SetColor("_EmissionColor", vec4(c.emission, 1));
        gfx::ViewDesc view;
        view.light.ambient = c.ambient;
        const std::vector<std::uint8_t> pixels = Render(view, {WallAt(8)}, &surface);
        for (const auto& [x, albedo] : c.albedo)
            ExpectNear(At(pixels, x, SIZE / 2),
                       (c.ambient * (albedo + 0.04f) + c.emission) * 255.0f,
                       std::string(c.name) + ", column " + std::to_string(x));
    }
}

}  // namespace
}  // namespace lumo
