#include <gtest/gtest.h>

#include <limits>

#include "engine/render/effects/Antialiasing.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/GlobalFog.h"
#include "render/EffectScene.h"
#include "support/PictureFaults.h"

namespace lumo::test {
namespace {

struct Case {
    const char* name;
    float value;
    void (*addEffect)(GameObject& eye);
};

void AddBloom(GameObject& eye) { eye.AddComponent<Bloom>().threshold = 0.3f; }

void AddFocusBlur(GameObject& eye) {
    auto& fog = eye.AddComponent<GlobalFog>();
    fog.distanceFog = false;
    fog.heightFog = false;
    fog.depthOfField = true;
    fog.focusPoint = 0.0f;  // all beyond the near plane blurred, the box too
    fog.focusRange = 0.01f;
}

void AddAntialiasing(GameObject& eye) { eye.AddComponent<Antialiasing>(); }

class NonFinitePictureGLTest : public EffectScene, public ::testing::WithParamInterface<Case> {};

// A small box whose colour is not a finite number, on a grey picture, through an effect whose
// taps reach beyond the pixel (bloom's chain, the focus blur, the antialiasing's edge walk):
// the effect reads it as black, so the picture is the one a black box gives, and nothing of
// the bad value reaches the pixels around it.
TEST_P(NonFinitePictureGLTest, AnEffectReadsAValueThatIsNotFiniteAsBlack) {
    const Case& row = GetParam();
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    GameObject& box = AddBox({0, 0, 10}, glm::vec3(0.5f), {0, 0, 0, 1});
    row.addEffect(camera->GetGameObject());
    const std::vector<std::uint8_t> black = Render();
    box.GetComponent<MeshRenderer>()->color = {row.value, row.value, row.value, 1};
    std::vector<std::uint8_t> bad;
    {
        const NonFiniteValues values;
        bad = Render();
        ASSERT_GT(values.count, 0) << "the box's colour is in the scene's picture";
    }
    EXPECT_EQ(bad, black);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, NonFinitePictureGLTest,
    ::testing::Values(Case{"bloom_nan", std::numeric_limits<float>::quiet_NaN(), AddBloom},
                      Case{"bloom_inf", std::numeric_limits<float>::infinity(), AddBloom},
                      Case{"focus_nan", std::numeric_limits<float>::quiet_NaN(), AddFocusBlur},
                      Case{"focus_inf", std::numeric_limits<float>::infinity(), AddFocusBlur},
                      Case{"fxaa_nan", std::numeric_limits<float>::quiet_NaN(), AddAntialiasing},
                      Case{"fxaa_inf", std::numeric_limits<float>::infinity(), AddAntialiasing}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
