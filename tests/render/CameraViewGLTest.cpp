#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "render/EffectScene.h"

namespace lumo::test {
namespace {

class CameraViewGLTest : public EffectScene {};

struct MaskCase {
    std::uint32_t mask;
    bool redSeen, greenSeen;
};

// A red box on layer 0 and a green one on layer 5: the mask's bits pick what is drawn, and a
// layer changed after a render counts at the next.
TEST_F(CameraViewGLTest, TheCullingMaskDrawsOnlyTheLayersInIt) {
    AddBox({-1.2f, 0, 5}, glm::vec3(1), {1, 0, 0, 1});
    GameObject& green = AddBox({1.2f, 0, 5}, glm::vec3(1), {0, 1, 0, 1});
    green.SetLayer(5);
    for (const MaskCase& c : {MaskCase{~0u, true, true}, MaskCase{~(1u << 5), true, false},
                              MaskCase{1u << 5, false, true}, MaskCase{0u, false, false}}) {
        SCOPED_TRACE(c.mask);
        camera->cullingMask = c.mask;
        const std::vector<std::uint8_t> pixels = Render();
        EXPECT_EQ(At(pixels, 18, 32)[0], c.redSeen ? 255 : 0);
        EXPECT_EQ(At(pixels, 46, 32)[1], c.greenSeen ? 255 : 0);
    }
    camera->cullingMask = 1u << 5;
    green.SetLayer(0);
    EXPECT_EQ(At(Render(), 46, 32)[1], 0);
    EXPECT_EQ(green.Layer(), 0);
    try {
        green.SetLayer(32);
        FAIL() << "layer 32 was taken";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "object 'Box': layer 32 is not 0..31");
    }
}

struct RectCase {
    const char* name;
    bool effects;
};

// The bottom right quarter: the camera's view shrinks into it (square, so the box keeps its
// shape), its clear and its effects stay inside, and the rest of the target keeps its white.
TEST_F(CameraViewGLTest, ARectDrawsAndClearsOnlyItsPartOfTheTarget) {
    AddBox({0, 0, 5}, glm::vec3(2), {1, 0, 0, 1});
    camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    camera->backgroundColor = {0, 0, 1, 1};
    EXPECT_EQ(camera->PixelRect(), glm::ivec4(32, 0, 32, 32));
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    for (const RectCase& c : {RectCase{"plain", false}, RectCase{"with an effect", true}}) {
        SCOPED_TRACE(c.name);
        if (c.effects) camera->GetGameObject().AddComponent<Halve>();
        const int full = c.effects ? 128 : 255;
        target->Clear(true, true, {1, 1, 1, 1});
        const std::vector<std::uint8_t> pixels = Render();
        Save(pixels, std::string("camera-rect-") + (c.effects ? "effects" : "plain"));
        EXPECT_NEAR(At(pixels, 48, 16)[0], full, 1);  // the box, in the middle of the quarter
        EXPECT_NEAR(At(pixels, 33, 1)[2], full, 1);   // the quarter's background
        EXPECT_NEAR(At(pixels, 62, 30)[2], full, 1);
        EXPECT_EQ(At(pixels, 62, 30)[0], 0);
        // The box is about 14 pixels wide in 32, from 41: in the whole target it covers 40.
        EXPECT_EQ(At(pixels, 40, 16)[0], 0);
        for (const glm::ivec2 outside :
             {glm::ivec2(31, 16), glm::ivec2(48, 32), glm::ivec2(2, 2), glm::ivec2(2, 62)}) {
            const std::uint8_t* pixel = At(pixels, outside.x, outside.y);
            EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 3 * 255) << outside.x << ", " << outside.y;
        }
    }
}

// A camera that keeps the target's picture and has effects starts from its own part of the
// target: a box edge drawn before lies at the same pixels after the effect halved the part.
TEST_F(CameraViewGLTest, EffectsOnAKeepingRectStartFromThatPartOfTheTarget) {
    AddBox({1, 0, 5}, glm::vec3(1), {1, 1, 1, 1});  // x from about 38 to 50
    camera->backgroundColor = {0, 0, 1, 1};
    const std::vector<std::uint8_t> before = Render();
    ASSERT_EQ(At(before, 36, 32)[0], 0);
    ASSERT_EQ(At(before, 40, 32)[0], 255);
    camera->rect = {0.5f, 0.25f, 0.5f, 0.5f};
    camera->clearFlags = CameraClearFlags::Depth;
    camera->cullingMask = 0;  // only what the target held
    camera->GetGameObject().AddComponent<Halve>();
    const std::vector<std::uint8_t> after = Render();
    Save(after, "camera-rect-kept");
    EXPECT_EQ(At(after, 36, 32)[0], 0);
    EXPECT_NEAR(At(after, 36, 32)[2], 128, 1);
    EXPECT_NEAR(At(after, 40, 32)[0], 128, 1);
    EXPECT_NEAR(At(after, 49, 32)[0], 128, 1);
    EXPECT_EQ(At(after, 40, 12)[2], 255);  // below the rect
    EXPECT_EQ(At(after, 10, 32)[2], 255);  // left of it
}

TEST_F(CameraViewGLTest, ARectCoveringNoWholePixelDrawsNothing) {
    AddBox({0, 0, 5}, glm::vec3(2), {1, 0, 0, 1});
    target->Clear(true, true, {0, 1, 0, 1});
    camera->rect = {0.5f, 0.5f, 0.001f, 1.0f};
    EXPECT_EQ(camera->PixelRect().z, 0);
    const std::vector<std::uint8_t> pixels = Render();
    EXPECT_EQ(At(pixels, 32, 40)[1], 255);
    EXPECT_EQ(At(pixels, 32, 40)[0], 0);
}

}  // namespace
}  // namespace lumo::test
