#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RenderTargetRef.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/Resources.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

// Mesa hands out fresh GL names unless told to reuse them at once, as phone drivers do. Set
// before main, so the binary's one context (made on first use) reuses names for every test.
const bool REUSE_GL_NAMES = setenv("force_gl_names_reuse", "true", 0) == 0;

class HandleGLTest : public test::GLFixture {};

std::string ErrorOf(const auto& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

Texture Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::string name) {
    const std::array<std::uint8_t, 4> texel{r, g, b, 255};
    return Texture({.width = 1, .height = 1, .name = std::move(name)},
                   std::as_bytes(std::span(texel)));
}

constexpr const char* OVERLAY = R"(
#pass Overlay
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _Overlay;
in vec2 v_UV;
out vec4 fragColor;
void main() { fragColor = texture(_Overlay, v_UV); }
)";

// The driver hands the destroyed texture's GL name to the next texture at once; the material's
// stale handle must not find that one, and binding it names what was lost.
TEST_F(HandleGLTest, DestroyedTextureInAMaterialIsAnErrorNotAnotherTexture) {
    Material material(Shader::FromSource("Overlay", OVERLAY));
    material.SetName("Backdrop");
    std::optional<Texture> doomed = Solid(255, 0, 0, "doomed");
    const unsigned glName = detail::SlotOf(*doomed).name;
    const TextureHandle stale = doomed->Handle();
    material.SetTexture("_Overlay", *doomed);
    doomed.reset();

    const Texture next = Solid(0, 255, 0, "next");
    EXPECT_EQ(detail::SlotOf(next).name, glName) << "the GL name was not reused";
    EXPECT_NE(next.Handle(), stale);
    EXPECT_EQ(Texture::Find(stale), nullptr);
    EXPECT_EQ(Texture::Find(next.Handle()), &next);

    RenderTarget target({.width = 2, .height = 2, .name = "out"});
    target.Clear(true, false, {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(ErrorOf([&] { Renderer::Blit(next, &target, &material); }),
              "material 'Backdrop' (shader 'Overlay'): texture 'doomed' of property '_Overlay' "
              "was destroyed");
    std::vector<std::uint8_t> pixels(2 * 2 * 4);
    ReadPixels(target, pixels);
    EXPECT_EQ(pixels[1], 0) << "green from the texture that took the GL name";

    material.SetTexture("_Overlay", next);
    Renderer::Blit(next, &target, &material);
    ReadPixels(target, pixels);
    EXPECT_EQ(pixels[1], 255);
}

// A global texture is checked the same way; the error names the globals.
TEST_F(HandleGLTest, DestroyedGlobalTextureIsNamed) {
    Material material(Shader::FromSource("Overlay", OVERLAY));
    Shader::SetGlobalTexture("_Overlay", Solid(9, 9, 9, "gone"));
    EXPECT_EQ(ErrorOf([&] { material.SetPass(0); }),
              "global properties: texture 'gone' of property '_Overlay' was destroyed");
    Shader::ClearGlobal("_Overlay");
    EXPECT_EQ(ErrorOf([&] { material.SetPass(0); }), "no error");
}

// A reference follows its target through a move and throws, naming it, once it is destroyed.
TEST_F(HandleGLTest, RenderTargetRefNeverDangles) {
    std::optional<RenderTarget> first;
    first.emplace(RenderTargetDesc{.width = 4, .height = 4, .name = "camera view"});
    const RenderTargetRef ref = &*first;
    RenderTarget moved(std::move(*first));
    EXPECT_EQ(ref.Get(), &moved);
    first.reset();
    EXPECT_EQ(ref->Width(), 4);
    EXPECT_EQ(RenderTargetRef().Get(), nullptr);

    std::optional<RenderTarget> doomed;
    doomed.emplace(RenderTargetDesc{.width = 4, .height = 4, .name = "doomed view"});
    const RenderTargetRef stale = &*doomed;
    doomed.reset();
    EXPECT_EQ(ErrorOf([&] { (void)stale.Get(); }), "render target 'doomed view' was destroyed");
}

}  // namespace
}  // namespace lumo::gfx
