/*
 * Renders images through a canvas and compares the pixels read back with values worked out by
 * hand. The tests cover cropping by fill amount, drawing order, the alpha of nested canvas groups
 * and the dimming by a button that can't be used. Each sets up its elements once, then changes a
 * property and renders again over black, so a pixel nothing draws on reads 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>

#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/UIFixture.h"

namespace {

using lumo::ui::ImageType;

constexpr glm::vec4 BLACK{0, 0, 0, 1};

class ImageDraw : public lumo::test::UIFixture {
protected:
    lumo::ui::Image& AddImage(glm::vec2 size, glm::vec4 color, glm::vec2 offset = {0, 0},
                              lumo::GameObject* parent = nullptr) {
        auto& image = AddElement("Image", size, offset, parent).AddComponent<lumo::ui::Image>();
        image.color = color;
        return image;
    }
};

// A 2x1 picture, red on the left and green on the right, sampled texel for texel.
std::shared_ptr<lumo::gfx::Texture> RedGreen() {
    // std::byte takes no implicit integers; the eight bytes are two RGBA texels, both opaque.
    const auto b = [](int v) { return std::byte(v); };
    const std::array<std::byte, 8> texels{b(255), b(0), b(0), b(255), b(0), b(255), b(0), b(255)};
    return std::make_shared<lumo::gfx::Texture>(
        lumo::gfx::TextureDesc{
            .width = 2, .height = 1, .filter = lumo::gfx::FilterMode::Point, .name = "red green"},
        texels);
}

TEST_F(ImageDraw, FilledImagesCropThePictureFromTheLeft) {
    struct Case {
        ImageType type;
        float fill;
        int redEnd;  // columns [8, redEnd) red, then green to greenEnd, then background
        int greenEnd;
    };
    // Off centre vertically, so a flipped y shows too: x 8..56, y 24..56.
    lumo::ui::Image& image = AddImage({48, 32}, {1, 1, 1, 1}, {0, 8});
    image.texture = RedGreen();
    // The picture is 48 wide, so red and green take 24 columns each. Filled at 0.25 keeps 12
    // columns, 8 to 20, all red: the picture is cropped, not squeezed. Simple ignores the fill
    // amount and at 0.5 still reaches 56.
    for (const Case& c :
         {Case{ImageType::Simple, 0.5f, 32, 56}, Case{ImageType::Filled, 1.0f, 32, 56},
          Case{ImageType::Filled, 0.5f, 32, 32}, Case{ImageType::Filled, 0.25f, 20, 20},
          Case{ImageType::Filled, 0.0f, 8, 8}}) {
        image.imageType = c.type;
        image.fillAmount = c.fill;
        const lumo::test::ScreenPixels pixels = RenderFrame(BLACK);
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const bool inRows = y >= 24 && y < 56;
                const bool red = inRows && x >= 8 && x < c.redEnd;
                const bool green = inRows && x >= c.redEnd && x < c.greenEnd;
                const std::uint8_t* p = pixels.At(x, y);
                // ASSERT ends the test at the first wrong pixel, instead of reporting each one.
                ASSERT_EQ(p[0], red ? 255 : 0) << "fill " << c.fill << " at " << x << ", " << y;
                ASSERT_EQ(p[1], green ? 255 : 0) << "fill " << c.fill << " at " << x << ", " << y;
            }
    }
}

TEST_F(ImageDraw, ChildrenDrawOverParentsAndOnlyEnabledCanvasesDraw) {
    lumo::ui::Image& parent = AddImage({64, 64}, {1, 0, 0, 1});
    // The child covers 24 to 40 on both axes, so 32, 32 shows the child and 2, 2 only the parent.
    AddImage({16, 16}, {0, 1, 0, 1}, {0, 0}, &parent.GetGameObject());
    lumo::test::ScreenPixels pixels = RenderFrame(BLACK);
    EXPECT_EQ(pixels.At(32, 32)[1], 255);
    EXPECT_EQ(pixels.At(32, 32)[0], 0);
    EXPECT_EQ(pixels.At(2, 2)[0], 255);

    canvas->GetComponent<lumo::ui::Canvas>()->SetEnabled(false);
    pixels = RenderFrame(BLACK);
    EXPECT_EQ(pixels.At(32, 32)[1], 0);
    EXPECT_EQ(pixels.At(2, 2)[0], 0);
}

TEST_F(ImageDraw, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    struct Case {
        float outer;
        float inner;
    };
    lumo::GameObject& outer = AddElement("Outer", {64, 64});
    lumo::GameObject& inner = AddElement("Inner", {64, 64}, {0, 0}, &outer);
    auto& outerGroup = outer.AddComponent<lumo::ui::CanvasGroup>();
    auto& innerGroup = inner.AddComponent<lumo::ui::CanvasGroup>();
    AddImage({64, 64}, {1, 1, 1, 1}, {0, 0}, &inner);
    for (const Case& c : {Case{1.0f, 1.0f}, Case{0.5f, 1.0f}, Case{1.0f, 0.5f}, Case{0.5f, 0.5f}}) {
        outerGroup.alpha = c.outer;
        innerGroup.alpha = c.inner;
        const auto frame = RenderFrame(BLACK);
        const std::uint8_t* p = frame.At(32, 32);
        // White over black leaves 255 times the combined alpha: 0.5 and 0.5 give 63.75. The margin
        // of 2 allows for rounding.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(p[channel], 255.0f * c.outer * c.inner, 2.0f)
                << "alphas " << c.outer << " x " << c.inner;
    }
}

TEST_F(ImageDraw, ANonInteractableButtonDrawsItsImageDimmed) {
    lumo::ui::Image& image = AddImage({64, 64}, {1, 1, 1, 1});
    // No target graphic is set, so the button has to dim the image on its own object.
    auto& button = image.GetGameObject().AddComponent<lumo::ui::Button>();
    const std::uint8_t normal = RenderFrame(BLACK).At(32, 32)[0];
    button.interactable = false;
    const std::uint8_t dimmed = RenderFrame(BLACK).At(32, 32)[0];
    EXPECT_EQ(normal, 255);
    // The range accepts a clear dimming without fixing the exact tint, and 0 would mean the image
    // had vanished.
    EXPECT_LT(dimmed, 160);
    EXPECT_GT(dimmed, 60);
}

}  // namespace
