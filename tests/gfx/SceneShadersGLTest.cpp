#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/Immediate.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"
#include "support/TestPictures.h"

namespace lumo::gfx {
namespace {

// The material properties the scene behaviours set, each shown in the picture it changes.
constexpr int SIZE = 64;
constexpr glm::vec4 CLEAR{0.2f, 0.4f, 0.6f, 1.0f};  // 51, 102, 153
constexpr int TOLERANCE = 2;

using Pixels = std::vector<std::uint8_t>;

glm::ivec4 At(const Pixels& pixels, int x, int y) {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void ExpectNear(const glm::ivec4& pixel, const glm::ivec3& expected, const std::string& what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], expected[c], TOLERANCE) << what << " " << c;
}

// RGBA8 texels, point-sampled and repeated, so uv offsets move whole texels.
Texture Texels(std::vector<glm::u8vec4> texels, int width, std::string name) {
    return Texture({.width = width,
                    .height = static_cast<int>(texels.size()) / width,
                    .filter = FilterMode::Point,
                    .wrap = WrapMode::Repeat,
                    .name = std::move(name)},
                   std::as_bytes(std::span(texels)));
}

class SceneShadersGLTest : public test::GLFixture {
protected:
    // From z = -3 (or another eye) towards the origin, unlit but for the ambient colour: a unit
    // cube's face or a quad turned to face the eye fills the middle of the view.
    Pixels Draw(const MeshData& shape, Material& material, const std::string& picture,
                const glm::vec3& ambient = glm::vec3(0.0f), const glm::mat4& model = glm::mat4(1),
                const glm::vec3& eye = {0, 0, -3}) {
        RenderTarget target({.width = SIZE, .height = SIZE, .depthBits = 24, .name = picture});
        const Mesh mesh(shape, picture);
        Renderer::BeginView(
            {.target = &target,
             .clear = ClearFlags::ColorAndDepth,
             .clearColor = CLEAR,
             .view = glm::lookAtLH(eye, glm::vec3(0), glm::vec3(0, 1, 0)),
             .projection = glm::perspectiveLH_NO(glm::radians(40.0f), 1.0f, 0.1f, 10.0f),
             .light = {.direction = {0, 0, 1}, .intensity = 0.0f, .ambient = ambient}});
        Renderer::Draw(mesh, material, 0, model);
        Pixels pixels(SIZE * SIZE * 4);
        ReadPixels(target, pixels);
        WritePng(test::TestPicture("scene-shaders-" + picture + ".png"), pixels, SIZE, SIZE);
        return pixels;
    }
};

TEST_F(SceneShadersGLTest, EmissiveMapTintsTheEmission) {
    Material material(Shader::Find("Standard"));
    material.SetColor("_Color", {0, 0, 0, 1});
    material.SetColor("_EmissionColor", {1, 0.5f, 1, 1});
    ExpectNear(At(Draw(MakeCube(), material, "emission"), SIZE / 2, SIZE / 2), {255, 128, 255},
               "without a map");
    const Texture frame = Texels({{0, 255, 255, 255}}, 1, "emissive frame");
    material.SetTexture("_EmissiveMap", frame);
    ExpectNear(At(Draw(MakeCube(), material, "emissive-map"), SIZE / 2, SIZE / 2), {0, 128, 255},
               "with the map");
}

// A detail map of a white and a black texel: its own offset of half a texture swaps the halves
// of the face, while _MainTex's offset leaves them.
TEST_F(SceneShadersGLTest, DetailAlbedoMapScrollsByItsOwnOffset) {
    Material material(Shader::Find("Standard"));
    const Texture detail = Texels({{255, 255, 255, 255}, {0, 0, 0, 255}}, 2, "detail");
    material.SetTexture("_DetailAlbedoMap", detail);
    const auto halves = [&](const std::string& picture) {
        const Pixels pixels = Draw(MakeCube(), material, picture, glm::vec3(1.0f));
        return glm::ivec2(At(pixels, SIZE / 2 - 6, SIZE / 2).g,
                          At(pixels, SIZE / 2 + 6, SIZE / 2).g);
    };
    const glm::ivec2 before = halves("detail");
    EXPECT_GT(std::abs(before.x - before.y), 100) << before.x << " " << before.y;
    material.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(halves("detail-main-offset"), before);
    material.SetTextureOffset("_DetailAlbedoMap", {0.5f, 0});
    const glm::ivec2 after = halves("detail-offset");
    EXPECT_NEAR(after.x, before.y, TOLERANCE);
    EXPECT_NEAR(after.y, before.x, TOLERANCE);
}

TEST_F(SceneShadersGLTest, TintColorBlendsTheCloudsOverWhatIsBehind) {
    Material clouds(Shader::Find("Clouds"));
    clouds.SetColor("_TintColor", {1, 0, 0, 0.5f});
    const Pixels pixels = Draw(MakeQuad(), clouds, "clouds");
    ExpectNear(At(pixels, SIZE / 2, SIZE / 2), {153, 51, 76}, "half red over the clear colour");
    ExpectNear(At(pixels, 1, 1), {51, 102, 153}, "beside the cloud");
}

// The quad of water is raised by the red of _DispTex times _Displacement: 0.5 up at 3 units is
// 14.7 pixels of this view.
TEST_F(SceneShadersGLTest, DispTexRaisesTheWater) {
    Material water(Shader::Find("Water"));
    water.SetFloat("_Displacement", 0.5f);
    const glm::mat4 facingTheEye = glm::rotate(glm::mat4(1), glm::radians(180.0f), {0, 1, 0});
    const auto rows = [&](const std::string& picture) {
        const Pixels pixels = Draw(MakeQuad(), water, picture, glm::vec3(0.3f), facingTheEye);
        glm::ivec2 span(SIZE, -1);  // lowest and highest row holding water
        for (int y = 0; y < SIZE; ++y)
            if (At(pixels, SIZE / 2, y) != glm::ivec4(51, 102, 153, 255))
                span = {std::min(span.x, y), std::max(span.y, y)};
        return span;
    };
    const glm::ivec2 flat = rows("water-flat");
    ASSERT_GT(flat.y - flat.x, 15) << "the flat water shows";
    const std::vector<float> high(2 * 2 * 4, 1.0f);
    const Texture raised(
        {.width = 2, .height = 2, .format = TextureFormat::RGBA32F, .name = "ripples"},
        std::as_bytes(std::span(high)));
    water.SetTexture("_DispTex", raised);
    const glm::ivec2 displaced = rows("water-displaced");
    EXPECT_NEAR(displaced.x - flat.x, 15, 1);
    EXPECT_NEAR(displaced.y - flat.y, 15, 1);
}

// Stripes of red across _DispTex raise a lying quad as evenly as a constant half (its corners
// read the stripes' mean) but tilt its normals steeply from stripe to stripe, and the fresnel
// mirror of the sky, seen from above at a slant, shows the tilt where even water looks alike.
TEST_F(SceneShadersGLTest, DispTexSlopesTiltTheWatersNormals) {
    Material water(Shader::Find("Water"));
    const Texture calm = Texels({{128, 128, 255, 255}}, 1, "calm waves");
    water.SetTexture("_BumpMap", calm);
    water.SetFloat("_Displacement", 1.0f);  // slopes of 4 across the stripes
    const glm::mat4 lying = glm::rotate(glm::mat4(1), glm::radians(-90.0f), {1, 0, 0});
    const auto spread = [&](const std::vector<float>& red, int width, const std::string& picture) {
        std::vector<float> texels;
        for (const float r : red) texels.insert(texels.end(), {r, 0.0f, 0.0f, 1.0f});
        const Texture displacement({.width = width,
                                    .height = static_cast<int>(red.size()) / width,
                                    .format = TextureFormat::RGBA16F,
                                    .wrap = WrapMode::Repeat,
                                    .name = picture},
                                   std::as_bytes(std::span(texels)));
        water.SetTexture("_DispTex", displacement);
        const Pixels pixels =
            Draw(MakeQuad(), water, picture, glm::vec3(0.3f), lying, {0, 2.0f, -1.5f});
        int lowest = 255;
        int highest = 0;
        for (int x = SIZE / 2 - 8; x <= SIZE / 2 + 8; ++x) {
            lowest = std::min(lowest, At(pixels, x, SIZE / 2).b);
            highest = std::max(highest, At(pixels, x, SIZE / 2).b);
        }
        return highest - lowest;
    };
    const int even = spread({0.5f, 0.5f, 0.5f, 0.5f}, 2, "water-even");
    const int striped = spread({0, 0, 1, 1, 0, 0, 1, 1}, 8, "water-striped");
    EXPECT_LE(even, 3);
    EXPECT_GT(striped, even + 30);
}

// Found by its name like any shader; it makes the picture opaque and leaves its colour, and the
// next clear fills every channel again.
TEST_F(SceneShadersGLTest, HiddenAlphaMakesThePictureOpaqueAndKeepsItsColour) {
    Material material(Shader::Find("Hidden/Alpha"));
    EXPECT_EQ(material.GetShader().Name(), "Hidden/Alpha");
    RenderTarget target({.width = SIZE, .height = SIZE, .name = "see-through"});
    target.Clear(true, false, {0.2f, 0.4f, 0.6f, 0.0f});
    Immediate::PushMatrix();
    Immediate::LoadOrtho();
    for (int pass = 0; pass < material.PassCount(); ++pass) {
        Immediate::SetPass(material, pass);
        Immediate::Quad({0, 0, 0.1f}, {1, 0, 0.1f}, {1, 1, 0.1f}, {0, 1, 0.1f});
    }
    Immediate::PopMatrix();
    Pixels pixels(SIZE * SIZE * 4);
    ReadPixels(target, pixels);
    for (const glm::ivec2 xy :
         {glm::ivec2(0, 0), glm::ivec2(SIZE / 2, SIZE / 3), glm::ivec2(SIZE - 1, SIZE - 1)})
        EXPECT_EQ(At(pixels, xy.x, xy.y), glm::ivec4(51, 102, 153, 255)) << xy.x << ", " << xy.y;

    target.Clear(true, false, {1, 0, 0, 0});
    ReadPixels(target, pixels);
    EXPECT_EQ(At(pixels, SIZE / 2, SIZE / 2), glm::ivec4(255, 0, 0, 0));
}

}  // namespace
}  // namespace lumo::gfx
