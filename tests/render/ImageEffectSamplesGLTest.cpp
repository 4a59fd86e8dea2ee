#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Quality.h"
#include "engine/gfx/MeshData.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/effects/GlobalFog.h"
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "render/EffectScene.h"
#include "support/TestPictures.h"
#include "support/WhiteShader.h"

namespace lumo::test {
namespace {

// Pixels strictly between black and `inside` in red: a hard edge has none.
int Between(const std::vector<std::uint8_t>& pixels, int inside) {
    int count = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) count += pixels[i] > 0 && pixels[i] < inside;
    return count;
}

// Draws a white triangle with a slanted edge over the bottom left of whatever its camera drew.
class EdgeOverlay : public Behaviour {
    LUMO_BEHAVIOUR(EdgeOverlay)
    void OnPostRender() {
        if (!mesh) {
            gfx::MeshData triangle;
            triangle.positions = {{-1.0f, -1.0f, 0.0f}, {1.2f, -1.0f, 0.0f}, {-1.0f, 0.7f, 0.0f}};
            triangle.indices = {0, 1, 2};
            mesh = std::make_unique<gfx::Mesh>(triangle, "edge");
            material = std::make_unique<gfx::Material>(gfx::Shader::FromSource("White", WHITE_SHADER));
        }
        gfx::Renderer::Draw(*mesh, *material, 0, glm::mat4(1.0f));
    }
    std::unique_ptr<gfx::Mesh> mesh;
    std::unique_ptr<gfx::Material> material;
};

// The camera of EffectScene under a quality level with the given MSAA samples.
class ImageEffectSamplesGLTest : public EffectScene {
protected:
    void TearDown() override {
        QualitySettings::ResetForTests();
        RenderSettings::fogColor = savedFogColor;
        EffectScene::TearDown();
    }
    static void SetSamples(int samples) {
        QualitySettings::SetLevels({{"Test", {.antiAliasing = samples}}});
    }
    // With LUMO_TEST_PICTURES set, the picture goes under the build tree for a look.
    static void SavePicture(const std::vector<std::uint8_t>& pixels, const std::string& name) {
        if (std::getenv("LUMO_TEST_PICTURES"))
            gfx::WritePng(TestPicture(name + ".png"), pixels, SIZE, SIZE);
    }

    const glm::vec4 savedFogColor = RenderSettings::fogColor;
};

// A white box turned about the view axis over black, through an effect that only halves the
// picture: the level's four samples give its edges in-between values; single-sampled, none.
TEST_F(ImageEffectSamplesGLTest, TheLevelsSamplesSmoothEdgesUnderImageEffects) {
    AddBox({0, 0, 5}, glm::vec3(2), {1, 1, 1, 1}).GetTransform().SetEulerAngles({0, 0, 20});
    camera->GetGameObject().AddComponent<Halve>();
    int between[2] = {};
    for (int i : {0, 1}) {
        const int samples = i * 4;
        SCOPED_TRACE(samples);
        SetSamples(samples);
        const std::vector<std::uint8_t> pixels = Render();
        SavePicture(pixels, "effect-edge-" + std::to_string(samples) + "x");
        const int inside = At(pixels, SIZE / 2, SIZE / 2)[0];
        ASSERT_NEAR(inside, 128, 1);
        between[i] = Between(pixels, inside);
    }
    EXPECT_EQ(between[0], 0);
    EXPECT_GE(between[1], 40);  // 68 here, of about 110 edge pixels
}

// Fog and ambient occlusion read the scene's depth: on a floor that fills the view, with no
// edge for the samples to smooth, they give the same picture from the resolved depth of four
// samples as from a single-sampled one.
TEST_F(ImageEffectSamplesGLTest, DepthReadingEffectsSeeTheSameDepthMultisampled) {
    camera->GetTransform().SetPosition({0, 3, 0});
    camera->GetTransform().SetEulerAngles({50, 0, 0});
    AddBox({0, -0.5f, 0}, {200, 1, 200}, {1, 0, 0, 1});  // top at y = 0
    camera->GetGameObject().AddComponent<ScreenSpaceAmbientOcclusion>();
    GlobalFog& fog = camera->GetGameObject().AddComponent<GlobalFog>();
    RenderSettings::fogColor = {0, 0, 1, 1};
    fog.heightFog = false;
    fog.endDistanceNormalized = 0.15f;  // at 15: the floor in view, 3 to 9 away, from 0.2 to 0.6
    std::vector<std::uint8_t> pictures[2];
    for (int i : {0, 1}) {
        SetSamples(i * 4);
        pictures[i] = Render();
        SavePicture(pictures[i], "effect-floor-" + std::to_string(i * 4) + "x");
    }
    const std::vector<std::uint8_t>& single = pictures[0];
    ASSERT_GT(At(single, SIZE / 2, 2)[0], At(single, SIZE / 2, SIZE - 3)[0] + 60)
        << "the fog does not follow the floor's depth";
    for (std::size_t i = 0; i < single.size(); ++i)
        ASSERT_NEAR(pictures[1][i], single[i], 3) << "pixel " << i / 4 << " channel " << i % 4;
}

struct ScreenCase {
    const char* name;
    bool effects;
    std::uint32_t cullingMask;
    bool smooth;  // the overlay's edge
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class ScreenSamplesGLTest : public ImageEffectSamplesGLTest,
                            public ::testing::WithParamInterface<ScreenCase> {
protected:
    void TearDown() override {
        Context().SetAntiAliasing(0);
        ImageEffectSamplesGLTest::TearDown();
    }
};

// With 4x screen MSAA, a frame whose camera on the screen draws the scene itself draws with the
// screen's samples, which smooth what its post-render hook draws; a camera with effects tone
// maps its own picture, and a camera that sees no layer only clears: the screen then has none.
TEST_P(ScreenSamplesGLTest, TheScreenIsMultisampledOnlyForCamerasWithoutEffects) {
    const ScreenCase& c = GetParam();
    Screen::SetCurrentSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    camera->targetTexture = nullptr;
    camera->GetGameObject().AddComponent<EdgeOverlay>();
    if (c.effects) camera->GetGameObject().AddComponent<Halve>();
    camera->cullingMask = c.cullingMask;
    Context().SetAntiAliasing(4);
    SceneRenderer renderer;
    world.engine->SetRenderer(&renderer);
    world.RunFrames(1);
    world.engine->SetRenderer(nullptr);
    Context().Present();
    std::vector<std::uint8_t> screen(SCREEN_WIDTH * SCREEN_HEIGHT * 4);
    Context().ReadScreenPixels(screen);
    EXPECT_EQ(At(screen, 2, 2)[0], 255);
    EXPECT_EQ(At(screen, SIZE - 3, SIZE - 3)[0], 0);
    if (c.smooth)
        EXPECT_GE(Between(screen, 255), 32);
    else
        EXPECT_EQ(Between(screen, 255), 0);
}

INSTANTIATE_TEST_SUITE_P(Cameras, ScreenSamplesGLTest,
                         ::testing::Values(ScreenCase{"withoutEffects", false, ~0u, true},
                                           ScreenCase{"withEffects", true, ~0u, false},
                                           ScreenCase{"seeingNoLayer", false, 0u, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
