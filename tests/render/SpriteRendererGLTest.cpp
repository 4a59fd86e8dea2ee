/*
 * Draws sprites through a camera into a small offscreen target and checks single pixels against
 * colours worked out by hand. The fixture places the camera five units in front of the origin, and
 * its helpers add a tinted sprite, render a frame and read one pixel. The tests cover size, tint,
 * hiding a sprite and blending of overlapping ones.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

using glm::vec3;
using glm::vec4;

class SpriteRendererGLTest : public lumo::test::GLFixture {
protected:
    static constexpr int SIZE = 64;

    SpriteRendererGLTest() {
        lumo::GameObject& eye = world.ActiveScene().CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -5});
        camera = &eye.AddComponent<lumo::Camera>();
        camera->targetTexture = &target;
        camera->backgroundColor = {0, 0, 0, 1};
        camera->fieldOfView = 45.0f;
    }

    lumo::SpriteRenderer& AddSprite(vec3 position, vec4 color) {
        lumo::GameObject& object = world.ActiveScene().CreateObject("Sprite");
        object.GetTransform().SetPosition(position);
        auto& sprite = object.AddComponent<lumo::SpriteRenderer>();
        sprite.color = color;
        return sprite;
    }

    // Runs a frame before drawing, so that changes made to the scene since the last call have
    // passed through the engine, and keeps the picture on disk for viewing.
    std::vector<std::uint8_t> Render(const char* picture) {
        world.RunFrames(1);
        camera->Render();
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(target, pixels);
        lumo::gfx::WritePng(lumo::test::TestPicture(picture), pixels, SIZE, SIZE);
        return pixels;
    }
    static vec4 At(const std::vector<std::uint8_t>& pixels, int x, int y) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
        return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }

    lumo::test::TestEngine world;
    lumo::gfx::RenderTarget target{
        {.width = SIZE, .height = SIZE, .depthBits = 24, .name = "sprites"}};
    lumo::Camera* camera = nullptr;
};

// Alpha is left out of the comparison. The margin of two and a half byte steps absorbs rounding:
// 0.5 falls between 127 and 128.
void ExpectNear(vec4 actual, vec4 expected) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 2.5f / 255.0f) << "channel " << c;
}

// A 200 x 100 picture, red on the left and blue on the right, is a card 2 units wide and 1 high
// at 100 pixels a unit, tinted by the renderer's colour.
TEST_F(SpriteRendererGLTest, ShowsItsPictureAtItsSizeTintedByItsColour) {
    std::vector<std::byte> pixels(200 * 100 * 4);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            std::byte* p = &pixels[(static_cast<std::size_t>(y) * 200 + x) * 4];
            // The buffer starts zeroed, so setting one colour byte and alpha yields pure opaque
            // red or blue.
            p[x < 100 ? 0 : 2] = std::byte{255};
            p[3] = std::byte{255};
        }
    auto picture = std::make_shared<lumo::gfx::Texture>(
        lumo::gfx::TextureDesc{.width = 200, .height = 100, .name = "halves"}, pixels);
    lumo::SpriteRenderer& sprite = AddSprite({0, 0, 0}, {1, 1, 1, 1});
    sprite.SetSprite(picture);
    // Halving red alone shows the tint on the left half, where 1 * 0.5 gives 0.5, and leaves the
    // blue half at full strength.
    sprite.color = {0.5f, 1, 1, 1};

    const std::vector<std::uint8_t> shown = Render("sprite_halves.png");
    // 5 units away at 45 degrees the view is 4.14 units high: a unit is 15.5 pixels.
    ExpectNear(At(shown, SIZE / 2 - 8, SIZE / 2), {0.5f, 0, 0, 1});
    // The card reaches about 15.5 pixels to either side of the centre and 7.7 up and down, so 8
    // pixels aside is well within a half, while 12 up and 20 left fall outside.
    ExpectNear(At(shown, SIZE / 2 + 8, SIZE / 2), {0, 0, 1, 1});
    ExpectNear(At(shown, SIZE / 2, SIZE / 2 + 12), {0, 0, 0, 1});  // above its one unit
    ExpectNear(At(shown, SIZE / 2 - 20, SIZE / 2), {0, 0, 0, 1});  // left of its two

    // The pixel sampled next was half red a moment ago, so black there shows that disabling the
    // component is enough to hide the card.
    sprite.SetEnabled(false);
    ExpectNear(At(Render("sprite_hidden.png"), SIZE / 2 - 8, SIZE / 2), {0, 0, 0, 1});
}

// Sprites blend far to near whatever order they were made in: a half-transparent green card in
// front of an opaque red one shows both.
TEST_F(SpriteRendererGLTest, BlendsFarToNearWithTheTransparentQueue) {
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one made first" : "far one made first");
        lumo::SpriteRenderer* made[2];
        made[nearFirst ? 0 : 1] = &AddSprite({0, 0, 0}, {0, 1, 0, 0.5f});
        made[nearFirst ? 1 : 0] = &AddSprite({0, 0, 1}, {1, 0, 0, 1});
        // The green card at alpha 0.5 over red gives 0.5 * (0, 1, 0) + 0.5 * (1, 0, 0) = (0.5,
        // 0.5, 0). Opaque red blended last would leave plain red.
        ExpectNear(At(Render("sprite_blend.png"), SIZE / 2, SIZE / 2), {0.5f, 0.5f, 0, 1});
        // Both rounds share one scene, so cards left over from the first would blend into the
        // second.
        for (lumo::SpriteRenderer* sprite : made) lumo::Object::Destroy(&sprite->GetGameObject());
    }
}

}  // namespace
