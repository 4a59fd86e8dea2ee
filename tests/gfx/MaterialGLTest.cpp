/*
 * Draws materials into one-row targets and reads the pixels back, so a property or keyword is
 * judged by what the shader makes of it. Each drawing test builds its shader from text through
 * Pass, sets values on a Material and calls the fixture's Draw, which blits and returns one RGBA
 * pixel per column. Fragment code can index an array by column, so a single draw checks many
 * elements. Getters and HasProperty are asked directly, beside or instead of a draw.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

// A pass over the whole target; the column is `i`.
std::string Pass(const std::string& declarations, const std::string& colour) {
    // Declarations go in at file scope and the colour code inside main, after `i`, so a snippet
    // must assign fragColor and may use v_UV. Fragment centres lie at half pixels, so truncation
    // gives the column: 2.5 becomes 2.
    return R"(
#pass Main
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
in vec2 v_UV;
out vec4 fragColor;
)" + declarations +
           "\nvoid main() {\n    int i = int(gl_FragCoord.x);\n" + colour + "\n}\n";
}

class MaterialGLTest : public test::GLFixture {
protected:
    std::vector<glm::u8vec4> Draw(Material& material, int columns) {
        RenderTarget target({.width = columns, .height = 1, .name = "columns"});
        // Blit asks for a source texture, but no shader here samples it, so a blank one will do.
        Renderer::Blit(blank, &target, &material);
        std::vector<glm::u8vec4> pixels(columns);
        // The vector is lent out as raw bytes, four for each u8vec4: 24 columns make a span of 96.
        ReadPixels(target,
                   std::span(reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size() * 4));
        return pixels;
    }

    Texture blank{{.width = 1, .height = 1, .name = "blank"}};
};

// Arrays far past 16 scalars reach the shader whole: floats, vectors and matrices, by name
// and by id.
TEST_F(MaterialGLTest, ArraysOfAnyLengthReachTheShader) {
    // Equal to the length of _Colors, so each colour is read once. Columns 0 to 23 read weights 16
    // to 39, the part past the first 16, and go round the six bones four times.
    constexpr int COLUMNS = 24;
    Material material(Shader::FromSource("Arrays", Pass(R"(
uniform vec4 _Colors[24];
uniform float _Weights[40];
uniform mat4 _Bones[6];)",
                                                        R"(
    fragColor = vec4(_Colors[i].r, _Weights[i + 16], _Bones[i % 6][3].x, 1.0);)")));
    std::vector<glm::vec4> colors(COLUMNS);
    std::vector<float> weights(40);
    std::vector<glm::mat4> bones(6);
    for (int i = 0; i < COLUMNS; ++i) colors[i] = glm::vec4(i / 23.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < 40; ++i) weights[i] = i / 39.0f;
    // The translation sits in the fourth column of a glm matrix, where the shader reads [3].x; a
    // transposed upload would give 0 there.
    for (int i = 0; i < 6; ++i)
        bones[i] = glm::translate(glm::mat4(1.0f), glm::vec3(i / 5.0f, 0.0f, 0.0f));
    material.SetVectorArray("_Colors", colors);
    material.SetFloatArray(Shader::PropertyToId("_Weights"), weights);
    material.SetMatrixArray("_Bones", bones);
    const std::vector<glm::u8vec4> pixels = Draw(material, COLUMNS);
    for (int i = 0; i < COLUMNS; ++i) {
        // An 8-bit channel holds whole steps only, hence the tolerance of 1: column 1 expects 1 /
        // 23 * 255 = 11.09.
        EXPECT_NEAR(pixels[i].r, i / 23.0f * 255, 1) << i;
        EXPECT_NEAR(pixels[i].g, (i + 16) / 39.0f * 255, 1) << i;
        // Evaluated left to right as (i % 6) / 5.0f: column 8 reads bone 2, so 0.4 * 255 = 102.
        EXPECT_NEAR(pixels[i].b, i % 6 / 5.0f * 255, 1) << i;
    }
}

// Zero doubles as "make no call", so a case cannot ask for a scale of zero.
struct STCase {
    const char* name;
    glm::vec2 scale;              // 0: left as it is
    glm::vec2 offset;             // 0: left as it is
    std::array<char, 4> columns;  // 'r' or 'g' texels across a 4-wide target
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// STCase; failures then print the name instead of raw bytes.
void PrintTo(const STCase& st, std::ostream* out) { *out << st.name; }

class TextureSTGLTest : public MaterialGLTest, public ::testing::WithParamInterface<STCase> {};

// Scale and offset land in <texture>_ST (1, 1, 0, 0 until set, with no #property for it) and
// move the picture as the shader applies them; the colour is multiplied in as given.
TEST_P(TextureSTGLTest, ScaleAndOffsetMoveTheTexture) {
    const STCase& st = GetParam();
    const std::array<glm::u8vec4, 2> texels{glm::u8vec4(255, 0, 0, 255),
                                            glm::u8vec4(0, 255, 0, 255)};
    // Point filtering keeps the two colours unmixed, so pixels can be compared exactly. Repeat
    // matters once u passes 1: with clamping, column 2 of "doubled" would stay green.
    Texture redGreen({.width = 2,
                      .height = 1,
                      .filter = FilterMode::Point,
                      .wrap = WrapMode::Repeat,
                      .name = "red green"},
                     std::as_bytes(std::span(texels)));
    Material material(Shader::FromSource("Scrolled", Pass(R"(
uniform sampler2D _Picture;
uniform vec4 _Picture_ST;
uniform vec4 _Tint;)",
                                                          R"(
    fragColor = texture(_Picture, v_UV * _Picture_ST.xy + _Picture_ST.zw) * _Tint;)")));
    material.SetTexture("_Picture", redGreen);
    material.SetColor("_Tint", {1.0f, 1.0f, 1.0f, 1.0f});
    // Skipping the call, rather than passing a neutral value, is what puts the defaults to the
    // test.
    if (st.scale != glm::vec2(0.0f)) material.SetTextureScale("_Picture", st.scale);
    if (st.offset != glm::vec2(0.0f)) material.SetTextureOffset("_Picture", st.offset);
    // An unset scale must read back as (1, 1), while an unset offset reads back as the zero
    // already in the case.
    const glm::vec2 scale = st.scale == glm::vec2(0.0f) ? glm::vec2(1.0f) : st.scale;
    EXPECT_EQ(material.GetTextureScale("_Picture"), scale);
    EXPECT_EQ(material.GetTextureOffset("_Picture"), st.offset);
    const std::vector<glm::u8vec4> pixels = Draw(material, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pixels[i], st.columns[i] == 'r' ? texels[0] : texels[1]) << "column " << i;
}

// Four columns sample u at 0.125, 0.375, 0.625 and 0.875, and red covers u from 0 to 0.5. Adding
// 0.5 gives 0.625, 0.875, 1.125, 1.375, hence g g r r. Doubling gives 0.25, 0.75, 1.25, 1.75,
// hence r g r g. Doubling plus 0.25 gives 0.5, 1, 1.5, 2, each on a texel's left edge, hence g r g
// r.
INSTANTIATE_TEST_SUITE_P(
    Transforms, TextureSTGLTest,
    ::testing::Values(STCase{"unset", {0, 0}, {0, 0}, {'r', 'r', 'g', 'g'}},
                      STCase{"halfOffset", {0, 0}, {0.5f, 0}, {'g', 'g', 'r', 'r'}},
                      STCase{"doubled", {2, 1}, {0, 0}, {'r', 'g', 'r', 'g'}},
                      STCase{"doubledAndShifted", {2, 1}, {0.25f, 0}, {'g', 'r', 'g', 'r'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialGLTest, HasPropertyAnswersForWhatTheShaderDeclares) {
    // Three ways of declaring are covered: a #property line that the GLSL never mentions, a
    // sampler uniform, and a uniform block, which is asked for by its block name and not by its
    // member.
    const Material material(Shader::FromSource(
        "Declares", "#property _Speed 2\n" + Pass("uniform sampler2D _Picture;\n"
                                                  "layout(std140) uniform Wind { vec4 gust; };",
                                                  "fragColor = texture(_Picture, v_UV) * gust;")));
    for (const char* declared : {"_Speed", "_Picture", "Wind"}) {
        EXPECT_TRUE(material.HasProperty(declared)) << declared;
        EXPECT_TRUE(material.HasProperty(Shader::PropertyToId(declared))) << declared;
    }
    EXPECT_FALSE(material.HasProperty("_Unknown"));
}

// TINT_RED is tested first, so it wins when both are defined. The text ends on #endif without a
// newline; Pass adds the one that ends the directive before the closing brace.
constexpr const char* KEYWORDED = R"(
#ifdef TINT_RED
    fragColor = vec4(1.0, 0.0, 0.0, 1.0);
#elif defined(TINT_BLUE)
    fragColor = vec4(0.0, 0.0, 1.0, 1.0);
#else
    fragColor = vec4(0.0, 1.0, 0.0, 1.0);
#endif)";

// Each keyword set draws its own variant; a set is compiled once, whatever the order it was
// enabled in and however many materials use it.
TEST_F(MaterialGLTest, KeywordsSelectVariantsCompiledOncePerSet) {
    const auto shader = Shader::FromSource("Keyworded", Pass("", KEYWORDED));
    Material first(shader);
    Material second(shader);
    const glm::u8vec4 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    EXPECT_EQ(Draw(first, 1)[0], green);
    first.EnableKeyword("TINT_RED");
    EXPECT_EQ(Draw(first, 1)[0], red);
    // The picture stays red because the #ifdef branch comes first, yet the keyword set is now a
    // different one.
    first.EnableKeyword("TINT_BLUE");
    EXPECT_EQ(Draw(first, 1)[0], red);
    first.DisableKeyword("TINT_RED");
    EXPECT_EQ(Draw(first, 1)[0], blue);
    EXPECT_EQ(shader->VariantCount(0), 3);

    // Enabled in the opposite order to `first`. Both draws that follow use sets `first` has
    // already drawn, so the count must not move.
    second.EnableKeyword("TINT_BLUE");
    second.EnableKeyword("TINT_RED");
    EXPECT_TRUE(second.IsKeywordEnabled("TINT_RED"));
    EXPECT_EQ(Draw(second, 1)[0], red);
    // Keywords belong to the material: enabling TINT_RED on `second` leaves `first` with TINT_BLUE
    // alone.
    EXPECT_EQ(Draw(first, 1)[0], blue);
    EXPECT_EQ(shader->VariantCount(0), 3) << "the same set compiled again";

    try {
        first.EnableKeyword("TINT RED");
        ADD_FAILURE() << "a keyword with a space was taken";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(),
                     "material of shader 'Keyworded': keyword 'TINT RED' is not a GLSL name");
    }
}

// Materials of one shader share its program: drawn by turns, each shows its own value, and a
// value changed after a draw shows in the next.
TEST_F(MaterialGLTest, MaterialsOfOneShaderAlternateAndTheirChangesShow) {
    const auto shader =
        Shader::FromSource("Tinted", Pass("uniform vec4 _Tint;", "    fragColor = _Tint;"));
    Material first(shader);
    Material second(shader);
    const glm::u8vec4 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    first.SetColor("_Tint", glm::vec4(1, 0, 0, 1));
    second.SetColor("_Tint", glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(Draw(first, 1)[0], red);
    EXPECT_EQ(Draw(second, 1)[0], green);
    // Nothing was set since the last draw of `first`. GL keeps uniform values in the program, so
    // green would show here unless the draw put red back.
    EXPECT_EQ(Draw(first, 1)[0], red);
    first.SetColor("_Tint", glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(Draw(first, 1)[0], blue);
    EXPECT_EQ(Draw(second, 1)[0], green);
}

// A value kept in the property itself while short and in the set's storage while long reads
// right after switching either way.
TEST_F(MaterialGLTest, AValueThatGrowsAndShrinksReachesTheShader) {
    Material material(
        Shader::FromSource("Pair", Pass("uniform vec4 _Pair[2];", "    fragColor = _Pair[i];")));
    const glm::u8vec4 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    // Sets one vector on a two-element array, so only column 0 has a defined expectation.
    material.SetVector("_Pair", glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Draw(material, 2)[0], red);
    const glm::vec4 pair[] = {{0, 1, 0, 1}, {0, 0, 1, 1}};
    material.SetVectorArray("_Pair", pair);
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(Draw(material, 2), (std::vector<glm::u8vec4>{green, blue}));
    material.SetVector("_Pair", glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Draw(material, 2), (std::vector<glm::u8vec4>{red, blue}))
        << "a short value sets the first element and leaves the second";
}

}  // namespace
}  // namespace lumo::gfx
