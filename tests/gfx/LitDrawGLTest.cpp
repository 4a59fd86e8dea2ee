/*
 * Renders a cube with the Lit shader into a small offscreen target and compares single pixels with
 * the lighting formula evaluated on the CPU. Each test opens a view, which supplies target, clear
 * colour, camera and light, then draws and reads the target back. The parameterised test varies
 * light angle and texture; the other one varies the model matrix. Camera, target size and clear
 * colour are shared, so changing one moves the pixels that both tests sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

constexpr int SIZE = 64;
constexpr glm::vec4 CLEAR{0.2f, 0.4f, 0.6f, 1.0f};  // exact in 8 bits: 51, 102, 153
constexpr glm::vec3 BASE{1.0f, 0.5f, 0.25f};
constexpr glm::vec3 LIGHT_COLOR{1.0f, 1.0f, 1.0f};
constexpr float INTENSITY = 0.8f;
constexpr glm::vec3 AMBIENT{0.1f, 0.1f, 0.1f};
// Leaves room for rounding in the shader and in the 8-bit target: facing the light, red should be
// 229.5, which no byte can hold.
constexpr int TOLERANCE = 2;  // 8-bit steps

struct LitCase {
    const char* name;
    float lightAngleDegrees;  // between the light and the face normal (-Z, towards the camera)
    float textureGrey;        // 0: no texture
};

// GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const LitCase& lit, std::ostream* out) { *out << lit.name; }

// The base is not TestWithParam, so the parameter interface is mixed in; GetParam works only in
// TEST_P, hence the separate fixture for the plain test.
class LitDrawGLTest : public test::GLFixture, public ::testing::WithParamInterface<LitCase> {};
class DrawGLTest : public test::GLFixture {};

// Left-handed like the engine: from z = -3 looking along +z at the origin.
glm::mat4 View() { return glm::lookAtLH(glm::vec3(0, 0, -3), glm::vec3(0), glm::vec3(0, 1, 0)); }
// The NO variant maps depth to -1..1, GL's default clip range.
glm::mat4 Projection() { return glm::perspectiveLH_NO(glm::radians(40.0f), 1.0f, 0.1f, 10.0f); }

glm::u8vec4 Pixel(const std::vector<std::uint8_t>& pixels, int x, int y) {
    // Four bytes per pixel, rows packed without padding; x and y must lie below SIZE, as nothing
    // checks them.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A unit cube seen face-on from z = -3: its front face is flat, so the centre pixel's lighting is
// exactly base * (ambient + light * intensity * cos(angle)).
TEST_P(LitDrawGLTest, CentreIsLitAndCornerIsClear) {
    const LitCase& lit = GetParam();
    RenderTarget target({.width = SIZE, .height = SIZE, .depthBits = 24, .name = "lit"});
    Mesh cube(MakeCube(), "cube");
    Material material(Shader::Find("Lit"));
    material.SetVector("_Color", glm::vec4(BASE, 1.0f));
    // Declared outside the if so the texture outlives the draw: the material does not keep it
    // alive, and drawing with a destroyed one throws.
    std::optional<Texture> grey;
    if (lit.textureGrey > 0) {
        const auto g = static_cast<std::uint8_t>(std::lround(lit.textureGrey * 255));
        const std::uint8_t texel[4] = {g, g, g, 255};
        grey.emplace(TextureDesc{.width = 1, .height = 1, .name = "grey"},
                     std::as_bytes(std::span(texel)));
        material.SetTexture("_MainTex", *grey);
    }
    const float angle = glm::radians(lit.lightAngleDegrees);
    // At 0 degrees this is (0, 0, -1), from the cube to the camera. The view takes the direction
    // the light travels, hence the minus sign below.
    const glm::vec3 towardsLight(std::sin(angle), 0.0f, -std::cos(angle));

    Renderer::BeginView({.target = &target,
                         .clear = ClearFlags::ColorAndDepth,
                         .clearColor = CLEAR,
                         .view = View(),
                         .projection = Projection(),
                         .light = {.direction = -towardsLight,
                                   .color = LIGHT_COLOR,
                                   .intensity = INTENSITY,
                                   .ambient = AMBIENT}});
    Renderer::Draw(cube, material, 0, glm::mat4(1.0f));
    std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
    ReadPixels(target, pixels);

    // Clamped because a light from behind has cosine -1 and must add nothing, leaving ambient
    // alone: red 1.0 * 0.1 * 255 = 25.5.
    const float lambert = std::max(std::cos(angle), 0.0f);
    // Uses the byte really stored, not the requested grey: 0.5 * 255 rounds to 128, so the factor
    // is 0.502 and red comes to about 115.2.
    const float texture = lit.textureGrey > 0 ? std::lround(lit.textureGrey * 255) / 255.0f : 1;
    const glm::vec3 expected =
        BASE * texture * (AMBIENT + LIGHT_COLOR * INTENSITY * lambert) * 255.0f;
    const glm::u8vec4 centre = Pixel(pixels, SIZE / 2, SIZE / 2);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(centre[c], expected[c], TOLERANCE) << lit.name << " channel " << c;
    EXPECT_EQ(centre.a, 255);
    // The front face, 2.5 units away, covers roughly pixels 14 to 49 each way, so opposite corners
    // show the clear colour, compared exactly.
    EXPECT_EQ(Pixel(pixels, 0, 0), glm::u8vec4(51, 102, 153, 255));
    EXPECT_EQ(Pixel(pixels, SIZE - 1, SIZE - 1), glm::u8vec4(51, 102, 153, 255));
}

INSTANTIATE_TEST_SUITE_P(Lighting, LitDrawGLTest,
                         ::testing::Values(LitCase{"facing", 0.0f, 0.0f},
                                           LitCase{"sixty degrees", 60.0f, 0.0f},
                                           LitCase{"from behind", 180.0f, 0.0f},
                                           LitCase{"grey texture", 0.0f, 0.5f}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in parameter names, so "sixty degrees"
                             // becomes sixty_degrees.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The model matrix moves the object: a cube pushed right leaves the centre clear and lights a
// pixel to the right.
TEST_F(DrawGLTest, ModelMatrixMovesTheObject) {
    RenderTarget target({.width = SIZE, .height = SIZE, .depthBits = 16, .name = "moved"});
    Mesh cube(MakeCube(), "cube");
    Material material(Shader::Find("Lit"));
    // Light colour, ambient and the material's colour keep their defaults here; the exact white
    // expected below relies on them.
    Renderer::BeginView({.target = &target,
                         .clear = ClearFlags::ColorAndDepth,
                         .clearColor = CLEAR,
                         .view = View(),
                         .projection = Projection(),
                         .light = {.direction = {0, 0, 1}, .intensity = 1.0f}});
    Renderer::Draw(cube, material, 0, glm::translate(glm::mat4(1.0f), glm::vec3(0.9f, 0, 0)));
    std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
    ReadPixels(target, pixels);
    // Unmoved, the cube would cover pixel 28 and miss pixel 52. Shifted by 0.9, its front face
    // starts near pixel 46, so the two swap, and a matrix that is ignored or mirrored fails.
    EXPECT_EQ(Pixel(pixels, SIZE / 2 - 4, SIZE / 2), glm::u8vec4(51, 102, 153, 255));
    EXPECT_EQ(Pixel(pixels, SIZE / 2 + 20, SIZE / 2), glm::u8vec4(255, 255, 255, 255));
}

}  // namespace
}  // namespace lumo::gfx
