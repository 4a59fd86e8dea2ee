/*
 * Checks Renderer::Blit and Renderer::DrawTexture by sending a 2x2 texture with four distinct
 * colours to small targets and to the screen, then comparing the bytes read back. The distinct
 * corners reveal a flip or a swap of axes as well as a wrong colour. Expected values come from the
 * same TEXELS array that fills the source, through Texel, while At picks the matching pixel out of
 * a readback. Both count rows from the bottom.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/gfx/Material.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

class BlitGLTest : public test::GLFixture {
protected:
    // 2x2, rows bottom-up: red, green / blue, white.
    static constexpr std::array<std::uint8_t, 16> TEXELS = {255, 0, 0,   255, 0,   255, 0,   255,
                                                            0,   0, 255, 255, 255, 255, 255, 255};

    // Point filtering keeps the four colours unmixed when the texture is stretched over the screen
    // or a larger rectangle.
    Texture source{{.width = 2, .height = 2, .filter = FilterMode::Point, .name = "source"},
                   std::as_bytes(std::span(TEXELS))};

    // Four bytes a pixel, rows tightly packed: in a 32 wide image, pixel (5, 17) starts at byte
    // (17 * 32 + 5) * 4 = 2196.
    static std::array<std::uint8_t, 4> At(const std::vector<std::uint8_t>& pixels, int width, int x,
                                          int y) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static std::array<std::uint8_t, 4> Texel(int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 2 + x) * 4;
        return {TEXELS[i], TEXELS[i + 1], TEXELS[i + 2], TEXELS[i + 3]};
    }
};

// Tint comes second so that its index differs from the first pass's: running pass 0 by mistake
// would give an untinted copy.
constexpr const char* TINTED = R"(
#pass Copy
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV); }

#pass Tint
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Tint;
in vec2 v_UV;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV) * _Tint; }
)";

TEST_F(BlitGLTest, CopiesTheSourceTexelForTexel) {
    RenderTarget target({.width = 2, .height = 2, .name = "copy"});
    Renderer::Blit(source, &target);
    std::vector<std::uint8_t> pixels(2 * 2 * 4);
    ReadPixels(target, pixels);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(At(pixels, 2, x, y), Texel(x, y)) << x << "," << y;
}

// The named pass runs; its uniform comes from the global until the material sets its own.
TEST_F(BlitGLTest, RunsTheMaterialPassWithGlobalsAndMaterialValues) {
    Material material(Shader::FromSource("Tinted", TINTED));
    const int tint = material.FindPass("Tint");
    ASSERT_EQ(tint, 1);
    RenderTarget target({.width = 2, .height = 2, .name = "tinted"});
    std::vector<std::uint8_t> pixels(2 * 2 * 4);

    // The material has no _Tint yet, so this one applies: white loses its red and becomes cyan,
    // and the red texel turns black.
    Shader::SetGlobalVector("_Tint", {0.0f, 1.0f, 1.0f, 1.0f});
    Renderer::Blit(source, &target, &material, tint);
    ReadPixels(target, pixels);
    EXPECT_EQ(At(pixels, 2, 1, 1), (std::array<std::uint8_t, 4>{0, 255, 255, 255}));
    EXPECT_EQ(At(pixels, 2, 0, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));

    // The global still holds cyan here, so magenta shows that the material's own value wins.
    material.SetVector("_Tint", {1.0f, 0.0f, 1.0f, 1.0f});
    Renderer::Blit(source, &target, &material, tint);
    ReadPixels(target, pixels);
    EXPECT_EQ(At(pixels, 2, 1, 1), (std::array<std::uint8_t, 4>{255, 0, 255, 255}));
    // The global outlives this test's material; white multiplies to no change for a later shader
    // that reads _Tint.
    Shader::SetGlobalVector("_Tint", glm::vec4(1.0f));
}

// The screen holds what was presented: blitted, presented, read back after the flip.
TEST_F(BlitGLTest, PresentedScreenIsReadable) {
    GraphicsContext& context = Context();
    // A null target means the screen.
    Renderer::Blit(source, nullptr);
    context.Present();
    const int width = context.ScreenWidth();
    const int height = context.ScreenHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    context.ReadScreenPixels(pixels);
    EXPECT_EQ(At(pixels, width, 1, 1), Texel(0, 0));
    EXPECT_EQ(At(pixels, width, width - 2, height - 2), Texel(1, 1));
}

// The rectangle is measured from the top-left; outside it the target keeps its clear colour.
TEST_F(BlitGLTest, DrawTextureFillsThePixelRectangleFromTheTopLeft) {
    constexpr int SIZE = 32;
    RenderTarget target({.width = SIZE, .height = SIZE, .name = "canvas"});
    target.Clear(true, false, {0.0f, 0.0f, 0.0f, 1.0f});
    // No target is passed, so this relies on the canvas already being the active one. The
    // rectangle is x, y, width, height, and each texel fills 4x4 pixels of it.
    Renderer::DrawTexture({4.0f, 8.0f, 8.0f, 8.0f}, source);
    std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
    ReadPixels(target, pixels);
    // Pixel rows 8..15 from the top are GL rows 16..23 from the bottom.
    EXPECT_EQ(At(pixels, SIZE, 5, 17), Texel(0, 0));
    EXPECT_EQ(At(pixels, SIZE, 10, 22), Texel(1, 1));
    const std::array<std::uint8_t, 4> black{0, 0, 0, 255};
    // Each probe lies just outside: left of column 4, below row 16, and diagonally past the
    // top-right corner.
    EXPECT_EQ(At(pixels, SIZE, 3, 17), black);
    EXPECT_EQ(At(pixels, SIZE, 5, 15), black);
    EXPECT_EQ(At(pixels, SIZE, 12, 24), black);
}

}  // namespace
}  // namespace lumo::gfx
