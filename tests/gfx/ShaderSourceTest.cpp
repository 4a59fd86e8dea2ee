/*
 * Feeds small shader sources, held as strings, to ParseSource and checks what comes back. Good
 * sources must yield one section per pass, with render state, tags, queue, patch size and stage
 * text, plus the property defaults of the whole file. Bad sources must throw an Error whose text
 * says what is wrong. No GL context is involved, as the sources are parsed and not compiled.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Error.h"
#include "engine/gfx/detail/ShaderSource.h"

namespace lumo::gfx::detail {
namespace {

// Stands in for the include reader that ParseSource requires; no stage in these sources has an
// #include.
std::string NoInclude(std::string_view path) { return "// " + std::string(path) + "\n"; }

TEST(ShaderSourceTest, PassesCarryTheirRenderStateAndDefaults) {
    const ParsedSource source = ParseSource(R"(#property _Color 1 0.5 0.25 1
#pass Base
#vertex
void main() {}
#fragment
void main() {}
#pass Glow
#blend additive
#ztest always
#zwrite off
#cull off
#vertex
void main() {}
#fragment
void main() {}
)",
                                            "Glow.shader", SourceKind::Shader, NoInclude);
    ASSERT_EQ(source.sections.size(), 2u);
    // Base names no state, so it keeps the defaults: the directives under Glow apply to that pass
    // alone.
    EXPECT_EQ(source.sections[0].state, RenderState{});
    const RenderState glow{.blend = BlendMode::Additive,
                           .depthTest = DepthTest::Always,
                           .depthWrite = false,
                           .cull = CullMode::Off};
    EXPECT_EQ(source.sections[1].name, "Glow");
    EXPECT_EQ(source.sections[1].state, glow);
    ASSERT_EQ(source.defaults.size(), 1u);
    // These values are exact in binary floating point, so comparing them with == is sound.
    EXPECT_EQ(source.defaults[0].values, (std::vector<float>{1, 0.5f, 0.25f, 1}));
}

TEST(ShaderSourceTest, PassTagsSetTheQueueAndTessellatedPassesKeepEveryStage) {
    const ParsedSource source = ParseSource(R"(#pass Water
#tag Queue Transparent+5
#tag RenderType Water
#patch 4
#vertex
void main() {}
#tesscontrol
layout(vertices = 4) out;
#tesseval
layout(quads) in;
#geometry
layout(triangles) in;
#fragment
void main() {}
#pass Back
#tag Queue 1500
#vertex
void main() {}
#fragment
void main() {}
)",
                                            "Water.shader", SourceKind::Shader, NoInclude);
    ASSERT_EQ(source.sections.size(), 2u);
    const SourceSection& water = source.sections[0];
    // A queue may be a name with an offset, as here, or a bare number such as the 1500 of the Back
    // pass.
    EXPECT_EQ(water.queue, TRANSPARENT_QUEUE + 5);
    // Queue sets the queue field and still counts as a tag, which puts RenderType at index 1.
    ASSERT_EQ(water.tags.size(), 2u);
    EXPECT_EQ(water.tags[1].name, "RenderType");
    EXPECT_EQ(water.tags[1].value, "Water");
    EXPECT_EQ(water.patchSize, 4);
    EXPECT_NE(water.tessControl.find("vertices = 4"), std::string::npos);
    EXPECT_NE(water.tessEvaluation.find("quads"), std::string::npos);
    EXPECT_NE(water.geometry.find("triangles"), std::string::npos);
    EXPECT_EQ(source.sections[1].queue, 1500);
    // Zero marks a pass without #patch, one that is not tessellated.
    EXPECT_EQ(source.sections[1].patchSize, 0);
}

struct BadSource {
    const char* text;
    const char* error;
};

TEST(ShaderSourceTest, MistakesAreNamedWithFileAndLine) {
    // Mistakes tied to a directive or statement carry file and line, counted from 1: in the first
    // case #blend follows "#pass A", hence Bad.shader:2. A stage missing from a pass is expected
    // by pass name instead. The 40 in the #patch case is a well-formed number, so it shows that
    // the count has an upper limit.
    const BadSource cases[] = {
        {"#pass A\n#blend soft\n", "Bad.shader:2: #blend: unknown value 'soft'"},
        {"#pass A\nfloat x;\n", "Bad.shader:2: expected a render state, #vertex or #fragment"},
        {"#pass A\n#vertex\nvoid main() {}\n", "pass 'A' needs a #vertex and a #fragment"},
        {"#vertex\n", "Bad.shader:1: '#vertex' outside a pass"},
        {"#kernel K\n", "Bad.shader:1: '#kernel' does not belong in this file"},
        {"#pass A\n#vertex\n#fragment\n#pass A\n", "Bad.shader:4: 'A' is defined twice"},
        {"#pass A\n#include \"x.glsl\"\n", "Bad.shader:2: #include before #vertex or #fragment"},
        {"#pass A\n#tag Queue Soon\n", "Bad.shader:2: #tag Queue: unknown value 'Soon'"},
        {"#pass A\n#tag Queue\n", "Bad.shader:2: #tag needs a name and a value"},
        {"#pass A\n#patch 40\n", "Bad.shader:2: #patch needs a control point count"},
        {"#pass A\n#vertex\n#tesscontrol\nx\n#fragment\n",
         "pass 'A' needs both #tesscontrol and #tesseval"},
        {"#pass A\n#vertex\n#tesscontrol\nx\n#tesseval\ny\n#fragment\n",
         "pass 'A' has tessellation stages and needs #patch N"},
    };
    for (const BadSource& bad : cases) {
        try {
            ParseSource(bad.text, "Bad.shader", SourceKind::Shader, NoInclude);
            // Reached when ParseSource returns without throwing; the failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << bad.text;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(bad.error), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace lumo::gfx::detail
