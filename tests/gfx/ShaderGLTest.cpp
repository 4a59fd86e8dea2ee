#include <gtest/gtest.h>

#include <string>

#include "engine/core/Error.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/GLErrors.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"

namespace lumo::gfx {
namespace {

class ShaderGLTest : public test::GLFixture {};

std::string ErrorOf(const auto& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

// The message names the shader, the pass and the stage, and the log points at the file's own
// line (9: the line of the undeclared name), across the include that came before it.
TEST_F(ShaderGLTest, CompileErrorNamesShaderPassAndFileLine) {
    constexpr const char* BROKEN = R"(#include "include/Lumo.glsl"
#pass Outline
#vertex
void main() { gl_Position = vec4(0.0); }
#fragment
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
    fragColor.r = undeclaredValue;
}
)";
    const std::string message = ErrorOf([&] { Shader::FromSource("Broken", BROKEN); });
    EXPECT_NE(message.find("shader 'Broken' pass 'Outline': fragment stage failed to compile"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("0:9("), std::string::npos) << message;
    EXPECT_NE(message.find("undeclaredValue"), std::string::npos) << message;
    EXPECT_NE(message.find("1 = include/Lumo.glsl"), std::string::npos) << message;
}

TEST_F(ShaderGLTest, MissingShaderAssetNamesThePath) {
    const std::string message = ErrorOf([] { Shader::Find("NoSuchShader"); });
    EXPECT_NE(message.find("missing asset '"), std::string::npos) << message;
    EXPECT_NE(message.find("shaders/NoSuchShader.shader'"), std::string::npos) << message;
}

// Assets load once per context: the second Find is the same shader.
TEST_F(ShaderGLTest, FindCachesCompiledShaders) {
    const auto lit = Shader::Find("Lit");
    EXPECT_EQ(Shader::Find("Lit"), lit);
    EXPECT_EQ(lit->FindPass("Forward"), 0);
    EXPECT_EQ(lit->FindPass("Shadow"), -1);
}

// A failing creation call is reported by name, thrown in every build and through the debug
// output in Debug builds.
TEST_F(ShaderGLTest, FailedGLCallIsNamedWithItsObject) {
    test::LogCapture log;
    const std::string message =
        ErrorOf([] { Texture huge({.width = 1 << 20, .height = 4, .name = "huge"}); });
    EXPECT_EQ(message, "glTexStorage2D failed: GL_INVALID_VALUE (texture 'huge')");
    EXPECT_EQ(log.Contains(LogChannel::Error, "GL error: "), detail::DEBUG_OUTPUT)
        << "debug output is routed only in Debug builds";
}

}  // namespace
}  // namespace lumo::gfx
