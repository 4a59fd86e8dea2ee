#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "behaviours/LocalShadowProbe.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

using glm::vec3;
using glm::vec4;
using lumo::gfx::Material;
using lumo::gfx::RenderTarget;
using lumo::gfx::Shader;
using lumo::gfx::Texture;

constexpr int FACE = 8;  // mips 0..3
constexpr int MAX_POINTS = 8;

// A hall of walls: light comes in through the whole +X face and through the -Z face between
// four closed corner blocks (2 x 2 texels, pillars); everything else is closed.
Texture HallCube() {
    std::vector<std::byte> pixels(FACE * FACE * 4 * lumo::gfx::CUBE_FACES, std::byte{0});
    for (int face = 0; face < lumo::gfx::CUBE_FACES; ++face)
        for (int y = 0; y < FACE; ++y)
            for (int x = 0; x < FACE; ++x) {
                const bool corner = (x < 2 || x >= FACE - 2) && (y < 2 || y >= FACE - 2);
                const bool open = face == 0 || (face == 5 && !corner);
                pixels[((face * FACE + y) * FACE + x) * 4 + 3] =
                    open ? std::byte{255} : std::byte{0};
            }
    return Texture({.width = FACE,
                    .height = FACE,
                    .dimension = lumo::gfx::TextureDimension::Cube,
                    .filter = lumo::gfx::FilterMode::Trilinear,
                    .mipmaps = true,
                    .name = "hall shadows"},
                   pixels);
}

// One pixel per point: the light LumoLocalShadow lets through to it.
constexpr const char* POINTS_SHADER = R"(
#pass Points
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/LocalShadow.glsl"
uniform vec4 _Positions[8];
uniform vec4 _ToLight[8];
out vec4 fragColor;
void main() {
    int i = int(gl_FragCoord.x);
    fragColor = vec4(LumoLocalShadow(_Positions[i].xyz, _ToLight[i].xyz));
}
)";

// The floor of the box seen from above, x to the right and z up the picture, lit from `_Sun`.
constexpr const char* FLOOR_SHADER = R"(
#pass Floor
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
#include "include/LocalShadow.glsl"
uniform vec4 _Sun;
uniform vec4 _Size;
out vec4 fragColor;
void main() {
    vec2 uv = gl_FragCoord.xy / _Size.xy;
    vec3 position = vec3(mix(_bboxMin.x, _bboxMax.x, uv.x), _bboxMin.y + 0.01,
                         mix(_bboxMin.z, _bboxMax.z, uv.y));
    fragColor = vec4(vec3(0.2 + 0.8 * LumoLocalShadow(position, normalize(_Sun.xyz))), 1.0);
}
)";

struct Point {
    vec3 position;
    vec3 toLight;
};

class LocalShadowProbeGLTest : public lumo::test::GLFixture {
protected:
    LocalShadowProbeGLTest() {
        probe.boundingBoxMin = vec3(-1.0f);
        probe.boundingBoxMax = vec3(1.0f);
        probe.localShadowCubemap = &cube;
    }
    ~LocalShadowProbeGLTest() override {
        for (const char* name : {"_cubemapPosition", "_bboxMin", "_bboxMax", "_shadowBlurDistance",
                                 "_minShadowMip", "_localShadowCube"})
            Shader::ClearGlobal(name);
    }

    // What the shader lets through to each point, 0 to 1.
    std::vector<float> Light(std::span<const Point> points) {
        std::vector<vec4> positions(MAX_POINTS), toLight(MAX_POINTS, vec4(1, 0, 0, 0));
        for (std::size_t i = 0; i < points.size(); ++i) {
            positions[i] = vec4(points[i].position, 0.0f);
            toLight[i] = vec4(glm::normalize(points[i].toLight), 0.0f);
        }
        Material material(Shader::FromSource("local shadow points", POINTS_SHADER));
        material.SetVectorArray("_Positions", positions);
        material.SetVectorArray("_ToLight", toLight);
        const int count = static_cast<int>(points.size());
        RenderTarget target({.width = count, .height = 1, .name = "local shadow points"});
        lumo::gfx::Renderer::Blit(cube, &target, &material);
        std::vector<std::uint8_t> pixels(points.size() * 4);
        lumo::gfx::ReadPixels(target, pixels);
        std::vector<float> light;
        for (std::size_t i = 0; i < points.size(); ++i) light.push_back(pixels[i * 4] / 255.0f);
        return light;
    }
    float Light(const Point& point) { return Light(std::span(&point, 1))[0]; }

    Texture cube = HallCube();
    lumo::test::TestEngine world;
    lumo::GameObject& hall = world.ActiveScene().CreateObject("Market hall");
    LocalShadowProbe& probe = hall.AddComponent<LocalShadowProbe>();
};

// The look-up goes towards where the ray leaves the box, seen from the probe.
TEST_F(LocalShadowProbeGLTest, LooksUpWhereTheLightRayLeavesTheBox) {
    world.RunFrames(1);
    const Point points[] = {
        {vec3(0.0f), vec3(1, 0, 0)},              // out through the open +X wall
        {vec3(0, 0, 0.9f), vec3(1, 0, 0.5f)},     // leaves through +Z, though the ray points at +X
        {vec3(0.0f), vec3(0, 1, 0)},              // the roof
        {vec3(0.0f), vec3(0, 0, -1)},             // the middle of -Z
        {vec3(-0.8f, -0.8f, 0), vec3(0, 0, -1)},  // a pillar of -Z
    };
    const std::vector<float> light = Light(points);
    const float expected[] = {1, 0, 0, 1, 0};
    for (std::size_t i = 0; i < light.size(); ++i) EXPECT_NEAR(light[i], expected[i], 0.02f) << i;
}

// The probe's own position is the look-up's origin, also after it moves when asked to follow.
TEST_F(LocalShadowProbeGLTest, TheProbePositionIsTheOriginOfTheLookUp) {
    const Point towardsX{vec3(0.0f), vec3(1, 0, 0.8f)};  // leaves the box at (1, 0, 0.8)
    probe.shadowBlurDistance = 1000.0f;                  // sharp, near the +X face's edge
    world.RunFrames(1);
    EXPECT_NEAR(Light(towardsX), 1.0f, 0.02f);
    hall.GetTransform().SetPosition(vec3(0, 0, -0.5f));  // from there (1, 0, 1.3): the +Z wall
    world.RunFrames(1);
    EXPECT_NEAR(Light(towardsX), 1.0f, 0.02f) << "kept while updateShaderValues is off";
    probe.updateShaderValues = true;
    world.RunFrames(1);
    EXPECT_NEAR(Light(towardsX), 0.0f, 0.02f);
}

TEST_F(LocalShadowProbeGLTest, ShadowsSoftenWithTheDistanceToTheWall) {
    struct Case {
        float blurDistance, minimumMip, light;
    };
    // One unit from the middle of the -Z wall: sharp, the whole face's mean (a quarter of it
    // pillars), a half-way mip whose texels there are still open.
    const Point throughTheWall{vec3(0.0f), vec3(0, 0, -1)};
    for (const Case& c :
         {Case{1000.0f, 3.0f, 1.0f}, Case{0.01f, 3.0f, 0.75f}, Case{0.01f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.blurDistance << " " << c.minimumMip);
        probe.shadowBlurDistance = c.blurDistance;
        probe.minimumShadowMip = c.minimumMip;
        probe.updateShaderValues = true;
        world.RunFrames(1);
        EXPECT_NEAR(Light(throughTheWall), c.light, 0.02f);
    }
}

TEST_F(LocalShadowProbeGLTest, PictureOfTheHallFloor) {
    constexpr int SIZE = 128;
    probe.shadowBlurDistance = 4.0f;
    probe.minimumShadowMip = 3.0f;
    world.RunFrames(1);
    Material material(Shader::FromSource("local shadow floor", FLOOR_SHADER));
    material.SetVector("_Sun", vec4(1, 1.5f, -0.3f, 0));
    material.SetVector("_Size", vec4(SIZE, SIZE, 0, 0));
    RenderTarget target({.width = SIZE, .height = SIZE, .name = "hall floor"});
    lumo::gfx::Renderer::Blit(cube, &target, &material);
    std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
    lumo::gfx::ReadPixels(target, pixels);
    lumo::gfx::WritePng(lumo::test::TestPicture("local-shadow-floor.png"), pixels, SIZE, SIZE);
    // Lit near the open +X wall, dark in the far corner under the closed -X wall.
    const auto at = [&](int x, int y) { return pixels[(y * SIZE + x) * 4]; };
    EXPECT_GT(at(SIZE - 4, SIZE / 2), 200);
    EXPECT_LT(at(4, SIZE - 4), 80);
}

}  // namespace
