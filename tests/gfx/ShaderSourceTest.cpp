#include <gtest/gtest.h>

#include <string>

#include "engine/core/Error.h"
#include "engine/gfx/detail/ShaderSource.h"

namespace lumo::gfx::detail {
namespace {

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
    EXPECT_EQ(source.sections[0].state, RenderState{});
    const RenderState glow{.blend = BlendMode::Additive,
                           .depthTest = DepthTest::Always,
                           .depthWrite = false,
                           .cull = CullMode::Off};
    EXPECT_EQ(source.sections[1].name, "Glow");
    EXPECT_EQ(source.sections[1].state, glow);
    ASSERT_EQ(source.defaults.size(), 1u);
    EXPECT_EQ(source.defaults[0].values, (std::vector<float>{1, 0.5f, 0.25f, 1}));
}

struct BadSource {
    const char* text;
    const char* error;
};

TEST(ShaderSourceTest, MistakesAreNamedWithFileAndLine) {
    const BadSource cases[] = {
        {"#pass A\n#blend soft\n", "Bad.shader:2: #blend: unknown value 'soft'"},
        {"#pass A\nfloat x;\n", "Bad.shader:2: expected a render state, #vertex or #fragment"},
        {"#pass A\n#vertex\nvoid main() {}\n", "pass 'A' needs a #vertex and a #fragment"},
        {"#vertex\n", "Bad.shader:1: '#vertex' outside a pass"},
        {"#kernel K\n", "Bad.shader:1: '#kernel' does not belong in this file"},
        {"#pass A\n#vertex\n#fragment\n#pass A\n", "Bad.shader:4: 'A' is defined twice"},
        {"#pass A\n#include \"x.glsl\"\n", "Bad.shader:2: #include before #vertex or #fragment"},
    };
    for (const BadSource& bad : cases) {
        try {
            ParseSource(bad.text, "Bad.shader", SourceKind::Shader, NoInclude);
            ADD_FAILURE() << "accepted: " << bad.text;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(bad.error), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace lumo::gfx::detail
