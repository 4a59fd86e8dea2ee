/*
 * Checks textures on a live GL context by sampling them in small generated shaders and comparing
 * the bytes read back with expected ones. Probe carries most of the tests: it draws one pixel per
 * column into a one-row target, so the column index picks the layer, texel or coordinate being
 * examined. The parameterised suites run one test body over a table whose rows hold the GLSL
 * snippets or texture settings and the expected outcome. ErrorOf turns a thrown Error into its
 * text, which lets a refused texture be checked by message. The PNG and kernel tests bypass Probe
 * and read the texture itself back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

// Base of the parameterised fixtures below too, so that their tests can call Probe and ErrorOf
// directly.
class TextureGLTest : public test::GLFixture {
protected:
    // Draws a columns x 1 target; the fragment code sees the column as `i` and _Tex as declared.
    std::vector<glm::u8vec4> Probe(const std::string& declarations, const std::string& colour,
                                   int columns, Texture* texture) {
        // The declarations land at global scope and the colour inside main, so the colour must be
        // a vec4 expression and may use `i`, v_UV and whatever was declared. Pixel centres lie at
        // 0.5, 1.5 and so on, which int() truncates to columns 0, 1 and up.
        const std::string source = R"(
#pass Probe
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
in vec2 v_UV;
out vec4 fragColor;
)" + declarations + R"(
void main() {
    int i = int(gl_FragCoord.x);
    fragColor = )" + colour + R"(;
}
)";
        Material material(Shader::FromSource("Probe", source));
        if (texture) material.SetTexture("_Tex", *texture);
        RenderTarget target({.width = columns, .height = 1, .name = "probe"});
        target.MakeActive();
        Renderer::Blit(*texture, &target, &material);
        // One four-byte pixel per column: entry n is the colour computed with `i` equal to n. The
        // byte span below therefore covers columns * 4 bytes.
        std::vector<glm::u8vec4> pixels(columns);
        ReadPixels(target,
                   std::span(reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size() * 4));
        return pixels;
    }

    // Only Error is caught; any other exception escapes and fails the test. An action that
    // succeeds yields "no error", which then shows up as the actual text in the failed comparison.
    static std::string ErrorOf(const auto& action) {
        try {
            action();
        } catch (const Error& error) {
            return error.what();
        }
        return "no error";
    }
};

// Red, green and blue all differ between layers, so a mixed-up layer cannot match by chance. Layer
// 0 gives (10, 250, 0) and layer 5 gives (210, 100, 35). From layer 7 on, red passes 255 (10 + 40
// * 7 = 290) and would wrap.
glm::u8vec4 LayerColour(int layer) {
    return {static_cast<std::uint8_t>(10 + 40 * layer), static_cast<std::uint8_t>(250 - 30 * layer),
            static_cast<std::uint8_t>(7 * layer), 255};
}

// The colour expression has to sample layer `i` in column `i`, because `layers` serves both as the
// texture's depth and as the number of columns drawn.
struct KindCase {
    const char* name;
    TextureDimension dimension;
    int layers;
    const char* declarations;
    const char* colour;
};

class TextureKindGLTest : public TextureGLTest, public ::testing::WithParamInterface<KindCase> {};

// Each layer, face or slice is uploaded on its own and read back by the sampler type of its
// kind at the coordinate GL gives it: exact, as the filter is point.
TEST_P(TextureKindGLTest, EveryLayerSamplesItsOwnUpload) {
    const KindCase& kind = GetParam();
    // Created without pixels, so what is sampled later can only come from the separate uploads in
    // the loop.
    Texture texture({.width = 2,
                     .height = 2,
                     .depth = kind.layers,
                     .dimension = kind.dimension,
                     .filter = FilterMode::Point,
                     .name = kind.name});
    ASSERT_EQ(texture.Depth(), kind.layers);
    for (int layer = 0; layer < kind.layers; ++layer) {
        const glm::u8vec4 colour = LayerColour(layer);
        // The four texels of a layer are equal, so sampling at (0.5, 0.5), the corner where they
        // all meet, gives the same colour whichever one the point filter picks.
        const std::array<glm::u8vec4, 4> texels{colour, colour, colour, colour};
        texture.SetPixels(std::as_bytes(std::span(texels)), 0, layer);
    }
    const std::vector<glm::u8vec4> pixels =
        Probe(kind.declarations, kind.colour, kind.layers, &texture);
    for (int layer = 0; layer < kind.layers; ++layer)
        EXPECT_EQ(pixels[layer], LayerColour(layer)) << kind.name << " layer " << layer;
}

// An array layer is addressed by its plain index, while a volume's third coordinate is normalised:
// the centres of four slices are 0.125, 0.375, 0.625 and 0.875, so the 4.0 must follow the layer
// count. AXES keeps GL's face order, +X, -X, +Y, -Y, +Z, -Z, which makes entry `i` hit the face
// uploaded as layer `i`. The lambda supplies the test name suffix, which gtest wants unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextureKindGLTest,
    ::testing::Values(
        KindCase{"array", TextureDimension::Tex2DArray, 3, "uniform sampler2DArray _Tex;",
                 "texture(_Tex, vec3(0.5, 0.5, float(i)))"},
        KindCase{"cube", TextureDimension::Cube, 6,
                 "uniform samplerCube _Tex;\n"
                 "const vec3 AXES[6] = vec3[6](vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0),\n"
                 "                             vec3(0, -1, 0), vec3(0, 0, 1), vec3(0, 0, -1));",
                 "texture(_Tex, AXES[i])"},
        KindCase{"volume", TextureDimension::Tex3D, 4, "uniform sampler3D _Tex;",
                 "texture(_Tex, vec3(0.5, 0.5, (float(i) + 0.5) / 4.0))"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FilterCase {
    const char* name;
    FilterMode filter;
    // Passed to textureLod as is, so the level does not depend on how the draw stretches the
    // texture.
    float lod;
    bool generated;  // the chain is built from a checkerboard; else level 0 white, others black
    // Red channel of the single probed pixel, 0 to 255.
    int expected;
    int tolerance;  // 8-bit steps
};

class TextureFilterGLTest : public TextureGLTest,
                            public ::testing::WithParamInterface<FilterCase> {};

// Trilinear blends two levels, bilinear takes the nearest one, and generated levels average
// the level above.
TEST_P(TextureFilterGLTest, LevelsAreChosenAndBlendedByTheFilter) {
    const FilterCase& filter = GetParam();
    Texture texture(
        {.width = 4, .height = 4, .filter = filter.filter, .mipmaps = true, .name = filter.name});
    // 4x4, 2x2 and 1x1 make three levels; the upload loop below counts on exactly these.
    ASSERT_EQ(texture.MipCount(), 3);
    if (filter.generated) {
        std::array<glm::u8vec4, 16> checker;
        for (int i = 0; i < 16; ++i) {
            // Column plus row, odd for white: texels 0 and 5 are black, 1 and 4 white. Each 2x2
            // block holds two of either colour, so level 1 already averages to 127.5 everywhere
            // and level 2 stays there.
            const std::uint8_t v = (i % 4 + i / 4) % 2 ? 255 : 0;
            checker[i] = {v, v, v, 255};
        }
        // Only level 0 is handed over. The expected grey at lod 2 appears only if the smaller
        // levels were derived from it.
        texture.Upload(std::as_bytes(std::span(checker)));
    } else {
        for (int level = 0; level < 3; ++level) {
            // With white on level 0 and black below it, the sampled red tells directly how much of
            // level 0 went into the result.
            const std::uint8_t v = level == 0 ? 255 : 0;
            const std::vector<glm::u8vec4> texels(
                texture.LevelWidth(level) * texture.LevelHeight(level), glm::u8vec4(v, v, v, 255));
            texture.SetPixels(std::as_bytes(std::span(texels)), level);
        }
    }
    // to_string writes 0.5 as "0.500000", whose decimal point makes it a float literal in GLSL.
    const std::string lod = std::to_string(filter.lod);
    const glm::u8vec4 pixel = Probe("uniform sampler2D _Tex;",
                                    "textureLod(_Tex, vec2(0.5), " + lod + ")", 1, &texture)[0];
    EXPECT_NEAR(pixel.r, filter.expected, filter.tolerance);
}

// Halfway between white and black is 127.5, hence 128 with some room for the hardware's blend
// precision. Without blending between levels, lod 0.4 rounds to level 0 (255) and 0.6 to level 1
// (0). The checkerboard's 127.5 may be rounded either way, so that row allows one step.
INSTANTIATE_TEST_SUITE_P(
    Filters, TextureFilterGLTest,
    ::testing::Values(FilterCase{"trilinearHalfway", FilterMode::Trilinear, 0.5f, false, 128, 2},
                      FilterCase{"bilinearNearestLevel0", FilterMode::Bilinear, 0.4f, false, 255,
                                 0},
                      FilterCase{"bilinearNearestLevel1", FilterMode::Bilinear, 0.6f, false, 0, 0},
                      FilterCase{"pointLevel1", FilterMode::Point, 1.0f, false, 0, 0},
                      FilterCase{"generatedAverage", FilterMode::Point, 2.0f, true, 128, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Sampled one texel per pixel across and eight along: plain trilinear takes the level the long
// axis asks for, where two-texel stripes have blurred to grey; anisotropic filtering takes a
// level near the short axis's and keeps them.
TEST_F(TextureGLTest, AnisotropicFilteringKeepsDetailAcrossAStretchedFootprint) {
    constexpr int SIZE = 64;
    std::vector<glm::u8vec4> stripes(SIZE * SIZE);
    for (int i = 0; i < SIZE * SIZE; ++i) {
        // SIZE is a multiple of the four-texel period, so every row starts alike and the stripes
        // run vertically: columns 0 and 1 black, 2 and 3 white.
        const std::uint8_t v = i / 2 % 2 ? 255 : 0;
        stripes[i] = {v, v, v, 255};
    }
    // Builds a new texture for each anisotropy level and returns the spread between the darkest
    // and the brightest red in the row: near 0 when the stripes blur to grey, near 255 when they
    // survive.
    const auto contrast = [&](int aniso) {
        Texture texture({.width = SIZE,
                         .height = SIZE,
                         .filter = FilterMode::Trilinear,
                         .wrap = WrapMode::Repeat,
                         .mipmaps = true,
                         .anisoLevel = aniso,
                         .name = "stripes"},
                        std::as_bytes(std::span(stripes)));
        // One pixel moves 1/64 in u, a single texel, but 8/64 in v, eight texels. Plain trilinear
        // goes by the longer step and takes level log2(8) = 3, where a texel averages eight
        // columns, two whole stripe periods. The 16 columns drawn span four periods, enough to
        // meet both colours.
        const std::vector<glm::u8vec4> row =
            Probe("uniform sampler2D _Tex;",
                  "texture(_Tex, vec2(gl_FragCoord.x, gl_FragCoord.y * 8.0) / 64.0)", 16, &texture);
        int low = 255, high = 0;
        for (const glm::u8vec4& pixel : row) {
            low = std::min<int>(low, pixel.r);
            high = std::max<int>(high, pixel.r);
        }
        return high - low;
    };
    EXPECT_LT(contrast(1), 40);
    // The limit must be one on this renderer, and a request for 16 must come back lowered to it.
    // The skip further down then ends the test here.
    if (GetDeviceInfo().graphicsDeviceName.find("llvmpipe") != std::string::npos) {
        EXPECT_EQ(Texture::MaxAnisoLevel(), 1) << "llvmpipe's footprint scan is unbounded";
        EXPECT_EQ(
            Texture({.width = 1, .height = 1, .anisoLevel = 16, .name = "asks 16"}).AnisoLevel(),
            1);
    }
    // Comes after the plain trilinear check so that this one runs on every device. The footprint
    // is stretched 8 to 1, so a lower limit could not cover it at the fine level.
    if (Texture::MaxAnisoLevel() < 8) GTEST_SKIP() << "no 8x anisotropic filtering here";
    EXPECT_GT(contrast(16), 100);
}

// A compared depth texture passes where the reference is not beyond the stored depth; a shadow
// sampler given nothing reads everything lit.
TEST_F(TextureGLTest, ShadowSamplerComparesDepth) {
    // The reference is 0.5: it lies beyond 0.25, so the first texel fails and reads 0, and it is
    // not beyond 0.75, so the second passes and reads 255.
    const std::array<float, 2> depths{0.25f, 0.75f};
    Texture shadow({.width = 2,
                    .height = 1,
                    .format = TextureFormat::Depth32F,
                    .filter = FilterMode::Point,
                    .depthCompare = true,
                    .name = "shadow"},
                   std::as_bytes(std::span(depths)));
    // Both strings are also spliced into the hand-written shader below, so the bound and the
    // unbound case evaluate the very same expression.
    const char* sampler = "uniform sampler2DShadow _Tex;";
    const char* compare = "vec4(texture(_Tex, vec3((float(i) + 0.5) / 2.0, 0.5, 0.5)))";
    const std::vector<glm::u8vec4> pixels = Probe(sampler, compare, 2, &shadow);
    EXPECT_EQ(pixels[0].r, 0);
    EXPECT_EQ(pixels[1].r, 255);

    // Serves only as the source argument of Blit. The material never gets a _Tex, which is the
    // case under test; Probe would set it, so the shader is assembled by hand. Its main declares
    // `i` because the shared expression uses that name.
    Texture unused({.width = 1, .height = 1, .name = "unused"});
    Material material(Shader::FromSource("Probe", std::string(R"(
#pass P
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
out vec4 fragColor;
)") + sampler + "\nvoid main() { int i = 0; fragColor = " +
                                                      compare + "; }\n"));
    RenderTarget target({.width = 1, .height = 1, .name = "lit"});
    Renderer::Blit(unused, &target, &material);
    std::array<std::uint8_t, 4> lit{};
    ReadPixels(target, lit);
    EXPECT_EQ(lit[0], 255);
}

struct MismatchCase {
    const char* name;
    const char* declaration;
    const char* use;
    TextureDesc texture;
    // Looked for as a substring, so the thrown text may say more around it.
    const char* message;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MismatchCase. Failures then show the case name instead of a dump of the struct's bytes.
void PrintTo(const MismatchCase& mismatch, std::ostream* out) { *out << mismatch.name; }

class TextureMismatchGLTest : public TextureGLTest,
                              public ::testing::WithParamInterface<MismatchCase> {};

// A texture of another kind than the uniform reads is an error naming both, not a black read.
TEST_P(TextureMismatchGLTest, WrongKindIsNamed) {
    const MismatchCase& mismatch = GetParam();
    // Built outside ErrorOf, so an error in creating the texture cannot pass for the mismatch
    // error. If the draw goes through, the message is "no error" and the search below fails.
    Texture texture(mismatch.texture);
    const std::string message =
        ErrorOf([&] { Probe(mismatch.declaration, mismatch.use, 1, &texture); });
    EXPECT_NE(message.find(mismatch.message), std::string::npos) << message;
}

// The two depth rows are mirror images: a shadow sampler given depth without compare, and a colour
// sampler given depth with it. In the multisample row the expected text names only the uniform, as
// that sampler type is refused whatever texture is set.
INSTANTIATE_TEST_SUITE_P(
    Mismatches, TextureMismatchGLTest,
    ::testing::Values(
        MismatchCase{"planeForCube",
                     "uniform samplerCube _Tex;",
                     "texture(_Tex, vec3(1.0))",
                     {.width = 1, .height = 1, .name = "plane"},
                     "texture 'plane' of property '_Tex' is a 2D texture, the uniform reads cube "
                     "ones"},
        MismatchCase{"plainDepthForShadow",
                     "uniform sampler2DShadow _Tex;",
                     "vec4(texture(_Tex, vec3(0.5)))",
                     {.width = 1, .height = 1, .format = TextureFormat::Depth32F, .name = "raw"},
                     "texture 'raw' of property '_Tex' has no depth compare"},
        MismatchCase{"comparedDepthForColour",
                     "uniform sampler2D _Tex;",
                     "texture(_Tex, vec2(0.5))",
                     {.width = 1,
                      .height = 1,
                      .format = TextureFormat::Depth24,
                      .depthCompare = true,
                      .name = "compared"},
                     "texture 'compared' of property '_Tex' has depth compare on"},
        MismatchCase{"multisampled",
                     "uniform highp sampler2DMS _Tex;",
                     "texelFetch(_Tex, ivec2(0), 0)",
                     {.width = 1, .height = 1, .name = "any"},
                     "uniform '_Tex' is a multisample, buffer or cube-array sampler"}),
    [](const auto& info) { return std::string(info.param.name); });

// A PNG written from pixels loads back as a texture holding them, rows bottom-up, named after
// its file.
TEST_F(TextureGLTest, PngFileLoadsAsTheTextureItWasWrittenFrom) {
    // Five by three differs in width and height, so swapped dimensions show. The byte values wrap
    // past 255 (37 * 7 = 259 is stored as 3), yet all 60 differ because 7 is odd, so flipped rows
    // or swapped channels show as well.
    std::vector<std::uint8_t> pixels(5 * 3 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "lumo_texture_from.png";
    WritePng(path, pixels, 5, 3);
    const Texture texture = Texture::FromPng(path, {.filter = FilterMode::Point});
    // The pixels are in the texture by now, and removing the file before the checks means a failed
    // ASSERT cannot leave it behind.
    std::filesystem::remove(path);
    EXPECT_EQ(texture.Name(), "lumo_texture_from.png");
    // The buffer read into below is sized for 5x3, so a wrong size has to stop the test before the
    // readback.
    ASSERT_EQ(texture.Width(), 5);
    ASSERT_EQ(texture.Height(), 3);
    std::vector<std::uint8_t> read(pixels.size());
    ReadPixels(texture, read);
    EXPECT_EQ(read, pixels);
}

// Each invocation writes the texel and layer given by its own id. Dividing by 255 makes the stored
// rgba8 byte equal to the integer: id 7 on layer 2 gives 27. Precision is spelled out because GLSL
// ES has no default for these sampler and image types.
constexpr const char* LAYERED = R"(
uniform highp usampler2D _Ids;
#kernel Fill
layout(local_size_x = 1) in;
layout(rgba8, binding = 1) writeonly uniform highp image2DArray Result;
void main() {
    ivec3 p = ivec3(gl_GlobalInvocationID);
    uint id = texelFetch(_Ids, ivec2(p.x, 0), 0).r;
    imageStore(Result, p, vec4(float(id + uint(p.z) * 10u) / 255.0, 0.0, 0.0, 1.0));
}
)";

// A kernel reads an unsigned integer texture and writes every layer of an array image.
TEST_F(TextureGLTest, KernelWritesEveryLayerOfAnArrayImage) {
    const std::array<std::uint32_t, 2> ids{3, 7};
    Texture idTexture({.width = 2, .height = 1, .format = TextureFormat::R32UI, .name = "ids"},
                      std::as_bytes(std::span(ids)));
    Texture layers({.width = 2,
                    .height = 1,
                    .depth = 3,
                    .dimension = TextureDimension::Tex2DArray,
                    .randomWrite = true,
                    .name = "layers"});
    const auto program = ComputeProgram::FromSource("Layered", LAYERED);
    // Fill is the only kernel in the source, so its index is 0 here and in the calls below.
    program->SetTexture(0, "_Ids", idTexture);
    program->SetImage(0, "Result", layers);
    // The local size is 1, so 2 x 1 x 3 groups run exactly one invocation per texel of every
    // layer.
    program->Dispatch(0, 2, 1, 3);
    for (int layer = 0; layer < 3; ++layer) {
        // Two RGBA texels per layer: bytes 0 and 4 are their red channels, 23 and 27 on layer 2.
        std::array<std::uint8_t, 8> texels{};
        ReadPixels(layers, texels, 0, layer);
        EXPECT_EQ(texels[0], 3 + 10 * layer) << "layer " << layer;
        EXPECT_EQ(texels[4], 7 + 10 * layer) << "layer " << layer;
    }
}

}  // namespace
}  // namespace lumo::gfx
