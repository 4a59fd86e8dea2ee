#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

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

void AddBloom(GameObject& eye) { eye.AddComponent<Bloom>(); }

void AddFocusBlur(GameObject& eye) {
    auto& fog = eye.AddComponent<GlobalFog>();
    fog.distanceFog = false;
    fog.heightFog = false;
    fog.depthOfField = true;
    fog.focusPoint = 0.0f;  // all beyond the near plane blurred, the box too
    fog.focusRange = 0.01f;
}

class NonFinitePictureGLTest : public EffectScene, public ::testing::WithParamInterface<Case> {};

// A small box whose colour is not a finite number, on a grey picture with a bright spot,
// through an effect whose taps reach far beyond a pixel (bloom's chain, the focus blur): the
// effect reads the box as black, and only a little of that reaches the taps that share a texel
// with it, so the picture stays within a tenth of the one a black box gives. Read as it is, the
// value would blacken or whiten all the pixels those taps reach.
TEST_P(NonFinitePictureGLTest, AnEffectReadsAValueThatIsNotFiniteAsBlack) {
    const Case& row = GetParam();
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    AddBox({2, 1, 10}, glm::vec3(0.5f), {8, 8, 8, 1});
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
    int largest = 0;  // difference of a channel
    for (std::size_t i = 0; i < bad.size(); ++i)
        largest = std::max(largest, std::abs(bad[i] - black[i]));
    EXPECT_LE(largest, 26);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, NonFinitePictureGLTest,
    ::testing::Values(Case{"bloom_nan", std::numeric_limits<float>::quiet_NaN(), AddBloom},
                      Case{"bloom_inf", std::numeric_limits<float>::infinity(), AddBloom},
                      Case{"focus_nan", std::numeric_limits<float>::quiet_NaN(), AddFocusBlur},
                      Case{"focus_inf", std::numeric_limits<float>::infinity(), AddFocusBlur}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
