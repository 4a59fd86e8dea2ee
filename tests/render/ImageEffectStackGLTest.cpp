#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/gfx/RenderTargetPool.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/SceneRenderer.h"
#include "render/EffectScene.h"
#include "support/LogCapture.h"

namespace lumo::test {
namespace {

constexpr const char* AFFINE_SHADER = R"(
#pass Main
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Add;
uniform float _Scale;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_UV);
    fragColor = vec4((c.rgb + _Add.rgb) * _Scale, c.a);
}
)";

std::vector<std::string> runs;

// (picture + add) * scale: two of them in a row show their order in the picture.
class Affine : public Behaviour {
    LUMO_BEHAVIOUR(Affine)
public:
    float add = 0.0f;
    float scale = 1.0f;
    bool sawDepth = false;
    gfx::TextureFormat sourceFormat = gfx::TextureFormat::R8;

private:
    void OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination) {
        runs.push_back(Name());
        sawDepth = source.HasDepth() && ImageEffectView::Current().depth != nullptr;
        sourceFormat = source.Desc().colorFormat;
        if (!material)
            material =
                std::make_unique<gfx::Material>(gfx::Shader::FromSource("Affine", AFFINE_SHADER));
        material->SetVector("_Add", glm::vec4(add));
        material->SetFloat("_Scale", scale);
        gfx::Renderer::Blit(source.ColorTexture(), &destination, material.get());
    }
    std::unique_ptr<gfx::Material> material;
};

class Throwing : public Behaviour {
    LUMO_BEHAVIOUR(Throwing)
    void OnRenderImage(gfx::RenderTarget&, gfx::RenderTarget&) {
        throw std::runtime_error("shader 'Glow' failed");
    }
};

// An effect of a type that drives the run: its errors end it.
class ThrowingController : public Behaviour {
    LUMO_BEHAVIOUR(ThrowingController)
public:
    static void Describe(BehaviourType& type) { type.SetErrorPolicy(ErrorPolicy::EndRun); }

private:
    void OnRenderImage(gfx::RenderTarget&, gfx::RenderTarget&) {
        throw std::runtime_error("shader 'Glow' failed");
    }
};

class NotAnEffect : public Behaviour {
    LUMO_BEHAVIOUR(NotAnEffect)
};

class PostRender : public Behaviour {
    LUMO_BEHAVIOUR(PostRender)
    void OnPreRender() { runs.push_back("OnPreRender"); }
    void OnPostRender() { runs.push_back("OnPostRender"); }
};

class ImageEffectStackGLTest : public EffectScene {
protected:
    void SetUp() override {
        EffectScene::SetUp();
        runs.clear();
    }
    Affine& AddAffine(float add, float scale) {
        auto& effect = camera->GetGameObject().AddComponent<Affine>();
        effect.add = add;
        effect.scale = scale;
        return effect;
    }
};

// An effect counts exactly while it is active and enabled; otherwise the camera draws into its
// target directly and takes no pooled target.
TEST_F(ImageEffectStackGLTest, OnlyActiveEnabledEffectsRunAndWithoutThemNothingIsPooled) {
    AddBox({0, 0, 5}, glm::vec3(2), {0.25f, 0, 0, 1});
    Affine& effect = AddAffine(0.5f, 1.0f);
    camera->GetGameObject().AddComponent<NotAnEffect>();

    effect.SetEnabled(false);
    std::vector<std::uint8_t> pixels = Render();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(gfx::RenderTargetPool::Count(), 0);
    EXPECT_NEAR(At(pixels, SIZE / 2, SIZE / 2)[0], 0.25 * 255, 1);

    effect.SetEnabled(true);
    pixels = Render();
    EXPECT_EQ(runs, std::vector<std::string>{"Eye"});
    EXPECT_NEAR(At(pixels, SIZE / 2, SIZE / 2)[0], 0.75 * 255, 1);
    EXPECT_GT(gfx::RenderTargetPool::Count(), 0);
    EXPECT_EQ(gfx::RenderTargetPool::FreeCount(), gfx::RenderTargetPool::Count())
        << "a pooled target was kept past the render";
}

// A red of 1.5 plus 0.5, then times 0.25, is 0.5 only if the effects run in component order on
// a picture that keeps values above 1 between them: the other order gives 0.875, and a
// clamped picture 0.25.
TEST_F(ImageEffectStackGLTest, EffectsRunInComponentOrderOnAnHdrPictureWithDepth) {
    AddBox({0, 0, 5}, glm::vec3(2), {1.5f, 0, 0, 1});
    Affine& first = AddAffine(0.5f, 1.0f);
    Affine& second = AddAffine(0.0f, 0.25f);
    const std::vector<std::uint8_t> pixels = Render();
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_NEAR(At(pixels, SIZE / 2, SIZE / 2)[0], 0.5 * 255, 2);
    EXPECT_TRUE(first.sawDepth);
    EXPECT_EQ(first.sourceFormat, gfx::TextureFormat::RGBA16F);
    EXPECT_EQ(second.sourceFormat, gfx::TextureFormat::RGBA16F);
}

// With nothing changed by the effects, the clamping tone mapper gives the plain picture.
TEST_F(ImageEffectStackGLTest, APassThroughEffectGivesThePlainPicture) {
    AddBox({0, 0, 5}, glm::vec3(2), {0.3f, 0.6f, 0.9f, 1});
    camera->backgroundColor = {0.1f, 0.2f, 0.4f, 1};
    const std::vector<std::uint8_t> plain = Render();
    AddAffine(0.0f, 1.0f);
    const std::vector<std::uint8_t> effected = Render();
    ASSERT_EQ(runs.size(), 1u);
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_NEAR(plain[i], effected[i], 1) << "byte " << i;
}

TEST_F(ImageEffectStackGLTest, ToneMappersMapTheHdrPictureTimesExposure) {
    AddBox({0, 0, 5}, glm::vec3(2), {3.0f, 0.5f, 0, 1});
    AddAffine(0.0f, 1.0f);
    struct Case {
        ToneMapper mapper;
        float exposure;
        float red, green;
    };
    // Reinhard: c / (1 + c). ACES (Narkowicz): c (2.51 c + 0.03) / (c (2.43 c + 0.59) + 0.14).
    const auto aces = [](float c) {
        return std::min(1.0f, c * (2.51f * c + 0.03f) / (c * (2.43f * c + 0.59f) + 0.14f));
    };
    for (const Case& c : {Case{ToneMapper::Clamp, 1.0f, 1.0f, 0.5f},
                          Case{ToneMapper::Reinhard, 1.0f, 0.75f, 1.0f / 3.0f},
                          Case{ToneMapper::Reinhard, 0.5f, 0.6f, 0.2f},
                          Case{ToneMapper::ACES, 1.0f, aces(3.0f), aces(0.5f)}}) {
        SCOPED_TRACE(static_cast<int>(c.mapper));
        camera->toneMapper = c.mapper;
        camera->exposure = c.exposure;
        const auto pixels = Render();
        const std::uint8_t* centre = At(pixels, SIZE / 2, SIZE / 2);
        EXPECT_NEAR(centre[0], c.red * 255, 2);
        EXPECT_NEAR(centre[1], c.green * 255, 2);
    }
}

struct ThrowCase {
    const char* name;
    void (*add)(GameObject& camera);
    const char* message;
    bool endsRun;
};

void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name; }

class ThrowingEffectGLTest : public ImageEffectStackGLTest,
                             public ::testing::WithParamInterface<ThrowCase> {};

// A throwing effect is reported like any hook of its type: logged, and for a type whose policy
// is EndRun the run's failure. Either way its source goes on, so the next effect still runs.
TEST_P(ThrowingEffectGLTest, IsReportedUnderItsTypesPolicyAndPassesThePictureOn) {
    const ThrowCase& c = GetParam();
    AddBox({0, 0, 5}, glm::vec3(2), {0.25f, 0, 0, 1});
    c.add(camera->GetGameObject());
    AddAffine(0.5f, 1.0f);
    LogCapture log;
    const std::vector<std::uint8_t> pixels = Render();
    EXPECT_TRUE(log.Contains(LogChannel::Error, c.message));
    EXPECT_EQ(world.engine->RunFailure().has_value(), c.endsRun);
    if (c.endsRun) {
        EXPECT_EQ(world.engine->RunFailure().value_or(""), c.message);
    }
    EXPECT_NEAR(At(pixels, SIZE / 2, SIZE / 2)[0], 0.75 * 255, 1);
    EXPECT_EQ(gfx::RenderTargetPool::FreeCount(), gfx::RenderTargetPool::Count());
}

INSTANTIATE_TEST_SUITE_P(
    Policies, ThrowingEffectGLTest,
    ::testing::Values(
        ThrowCase{"LogAndGoOn", [](GameObject& camera) { camera.AddComponent<Throwing>(); },
                  "Throwing.OnRenderImage: shader 'Glow' failed", false},
        ThrowCase{"EndRun", [](GameObject& camera) { camera.AddComponent<ThrowingController>(); },
                  "ThrowingController.OnRenderImage: shader 'Glow' failed", true}),
    [](const auto& info) { return std::string(info.param.name); });

// In the frame, effects run within the camera's render, before its post-render hooks.
TEST_F(ImageEffectStackGLTest, TheFrameRunsEffectsBetweenPreAndPostRender) {
    SceneRenderer renderer;
    world.engine->SetRenderer(&renderer);
    camera->GetGameObject().AddComponent<PostRender>();
    AddAffine(0.0f, 1.0f);
    world.RunFrames(1);
    world.engine->SetRenderer(nullptr);
    EXPECT_EQ(runs, (std::vector<std::string>{"OnPreRender", "Eye", "OnPostRender"}));
}

// Records into the run list around each effect.
class Recorder final : public ImageEffectObserver {
    void BeforeEffect(const Behaviour& effect, const gfx::RenderTarget&) override {
        runs.push_back("before " + std::string(effect.Type().Name()));
    }
    void AfterEffect(const Behaviour&) override { runs.push_back("after"); }
};

// An observer is told around each effect that runs, in order, until it is taken away.
TEST_F(ImageEffectStackGLTest, AnObserverIsToldAroundEachEffect) {
    AddAffine(0.0f, 1.0f);
    AddAffine(0.0f, 1.0f).SetEnabled(false);
    camera->GetGameObject().AddComponent<Throwing>();
    Recorder recorder;
    ImageEffectStack::SetObserver(&recorder);
    LogCapture log;
    camera->Render();
    ImageEffectStack::SetObserver(nullptr);
    camera->Render();
    EXPECT_EQ(runs, (std::vector<std::string>{"before Affine", "Eye", "after", "before Throwing",
                                              "after", "Eye"}));
}

// Without a target texture, the tone mapped picture goes to the screen.
TEST_F(ImageEffectStackGLTest, EffectsOfACameraOnTheScreenEndOnTheScreen) {
    Screen::SetCurrentSize(SCREEN_WIDTH, SCREEN_HEIGHT);  // as the player does
    camera->targetTexture = nullptr;
    AddBox({0, 0, 5}, glm::vec3(2), {0.25f, 0, 0, 1});
    AddAffine(0.5f, 1.0f);
    camera->Render();
    Context().Present();
    std::vector<std::uint8_t> screen(SCREEN_WIDTH * SCREEN_HEIGHT * 4);
    Context().ReadScreenPixels(screen);
    EXPECT_NEAR(screen[(SCREEN_HEIGHT / 2 * SCREEN_WIDTH + SCREEN_WIDTH / 2) * 4], 0.75 * 255, 1);
    EXPECT_NEAR(screen[1], 0.5 * 255, 1);  // the black background plus 0.5
}

// A camera clearing depth only draws over what its target holds, effects or not.
TEST_F(ImageEffectStackGLTest, ACameraThatKeepsItsPictureStartsFromTheTargets) {
    AddBox({0, 0, 5}, glm::vec3(2), {1, 0, 0, 1});
    AddAffine(0.0f, 1.0f);
    target->Clear(true, true, {0, 1, 0, 1});
    camera->clearFlags = CameraClearFlags::Depth;
    const std::vector<std::uint8_t> pixels = Render();
    EXPECT_EQ(At(pixels, 2, 2)[1], 255);
    EXPECT_EQ(At(pixels, SIZE / 2, SIZE / 2)[0], 255);
}

}  // namespace
}  // namespace lumo::test
