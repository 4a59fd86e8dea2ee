#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Immediate.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "render/EffectScene.h"

namespace lumo::test {
namespace {

// Flat _Color, both faces: the quads below wind as the overlay hooks of the scenes do,
// counter-clockwise.
constexpr const char* FLAT_SHADER = R"(
#include "include/Lumo.glsl"
#pass Main
#cull off
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0)); }
#fragment
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
)";

// After its camera renders: a green quad over the middle of the view at depth 0.1 in the
// orthographic [0, 1] x [0, 1], once per pass of its material; then a blue one over all of it
// at depth 97, behind the box but before the sky, so it shows where the scene's depth is far.
class Overlay : public Behaviour {
    LUMO_BEHAVIOUR(Overlay)
public:
    bool restored = false;  // the camera's matrices were back afterwards

private:
    static std::unique_ptr<gfx::Material> Flat(glm::vec4 color) {
        auto material =
            std::make_unique<gfx::Material>(gfx::Shader::FromSource("Flat", FLAT_SHADER));
        material->SetColor("_Color", color);
        return material;
    }

    void OnPostRender() {
        if (!green) green = Flat({0, 1, 0, 1});
        if (!blue) blue = Flat({0, 0, 1, 1});
        const glm::mat4 projection = gfx::Renderer::ProjectionMatrix();
        gfx::Immediate::PushMatrix();
        gfx::Immediate::LoadOrtho();
        for (int pass = 0; pass < green->PassCount(); ++pass) {
            gfx::Immediate::SetPass(*green, pass);
            gfx::Immediate::Quad({0.25f, 0.25f, 0.1f}, {0.75f, 0.25f, 0.1f}, {0.75f, 0.75f, 0.1f},
                                 {0.25f, 0.75f, 0.1f});
        }
        gfx::Immediate::SetPass(*blue, 0);
        gfx::Immediate::Quad({0, 0, 97}, {1, 0, 97}, {1, 1, 97}, {0, 1, 97});
        gfx::Immediate::PopMatrix();
        restored = gfx::Renderer::ProjectionMatrix() == projection &&
                   gfx::Renderer::ViewMatrix() ==
                       GetGameObject().GetComponent<Camera>()->WorldToCameraMatrix();
    }
    std::unique_ptr<gfx::Material> green, blue;
};

struct QuadCase {
    const char* name;
    bool effects;
    bool frameLoop;  // else an on-demand render, the post-render hooks called by hand
    bool screen;     // else the target texture
    glm::vec4 rect;
};

void PrintTo(const QuadCase& c, std::ostream* out) { *out << c.name; }

class PostRenderQuadGLTest : public EffectScene, public ::testing::WithParamInterface<QuadCase> {};

// The quads land in the camera's own target and rect, over the finished picture, and test
// against the scene's depth, effects or not: the halving effect has darkened the box beside the
// green quad but not the quad, the box hides the blue one, and the rest of the target keeps
// its white.
TEST_P(PostRenderQuadGLTest, AQuadFromThePostRenderHookLandsInTheCamerasPartOfItsTarget) {
    const QuadCase& c = GetParam();
    Screen::SetCurrentSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    AddBox({0, 0, 5}, {4, 4, 1}, {1, 0, 0, 1});  // past the quad on every side
    Overlay& overlay = camera->GetGameObject().AddComponent<Overlay>();
    if (c.effects) camera->GetGameObject().AddComponent<Halve>();
    camera->rect = c.rect;
    if (c.screen) camera->targetTexture = nullptr;
    gfx::RenderTarget white({.width = SIZE, .height = SIZE, .name = "white"});
    white.Clear(true, false, {1, 1, 1, 1});
    gfx::Renderer::Blit(white.ColorTexture(), c.screen ? nullptr : target.get());

    if (c.frameLoop) {
        SceneRenderer renderer;
        world.engine->SetRenderer(&renderer);
        world.RunFrames(1);
        world.engine->SetRenderer(nullptr);
    } else {
        camera->Render();
        world.engine->InvokeCameraHooks(camera->GetGameObject(), Hook::OnPostRender);
    }
    std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
    if (c.screen) {
        Context().Present();
        Context().ReadScreenPixels(pixels);
    } else {
        pixels = Read();
    }
    Save(pixels, std::string("post-render-quad-") + c.name);

    const glm::ivec4 area = camera->PixelRect();
    const auto place = [&](float x, float y) {
        return At(pixels, area.x + static_cast<int>(x * area.z),
                  area.y + static_cast<int>(y * area.w));
    };
    const std::uint8_t* middle = place(0.5f, 0.5f);
    EXPECT_EQ(middle[0], 0);
    EXPECT_EQ(middle[1], 255);
    EXPECT_EQ(place(0.3f, 0.7f)[1], 255);
    const std::uint8_t* box = place(0.15f, 0.5f);
    EXPECT_NEAR(box[0], c.effects ? 128 : 255, 1);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[2], 0);
    const std::uint8_t* sky = place(0.02f, 0.02f);
    EXPECT_EQ(sky[0] + sky[1], 0);
    EXPECT_EQ(sky[2], 255);
    if (area.x > 0) {
        const std::uint8_t* outside = At(pixels, area.x - 1, area.y + area.w / 2);
        EXPECT_EQ(outside[0] + outside[1] + outside[2], 3 * 255);
    }
    EXPECT_TRUE(overlay.restored);
}

INSTANTIATE_TEST_SUITE_P(
    Renders, PostRenderQuadGLTest,
    ::testing::Values(QuadCase{"OnDemand", false, false, false, {0, 0, 1, 1}},
                      QuadCase{"OnDemandWithEffects", true, false, false, {0, 0, 1, 1}},
                      QuadCase{"FrameLoopWithEffects", true, true, false, {0, 0, 1, 1}},
                      QuadCase{"ScreenWithEffects", true, false, true, {0, 0, 1, 1}},
                      QuadCase{"RectWithEffects", true, false, false, {0.5f, 0, 0.5f, 0.5f}},
                      QuadCase{"FrameLoopRect", false, true, false, {0.5f, 0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

template <class Call>
void ExpectFailure(Call call, const char* message) {
    try {
        call();
        ADD_FAILURE() << "no error: " << message;
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), message);
    }
}

class ImmediateGLTest : public GLFixture {};

// A pass lasts as long as the matrices bracket it was set in.
TEST_F(ImmediateGLTest, DrawingNeedsAPassAndPopsOnlyWhatWasPushed) {
    gfx::Material material(gfx::Shader::Find("Unlit"));
    ExpectFailure([] { gfx::Immediate::PopMatrix(); },
                  "Immediate::PopMatrix: no matrices were saved");
    ExpectFailure([&] { gfx::Immediate::SetPass(material, 3); },
                  "Immediate::SetPass: shader 'Unlit' has no pass 3");
    gfx::Immediate::PushMatrix();
    gfx::Immediate::SetPass(material, 0);
    gfx::Immediate::PopMatrix();
    ExpectFailure(
        [] {
            gfx::Immediate::Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
        },
        "Immediate::Quad: no pass was set");
}

}  // namespace
}  // namespace lumo::test
