/*
 * Runs animation together with real rendering: one test checks which players advance depending on
 * what the camera sees, the other reads pixels back to check a colour curve. The fixture builds a
 * world with an animation system and a camera at the origin that draws into a small off-screen
 * target. Players share one clip that lifts their child at a constant rate, so a child's height
 * tells how long its player has run. The colour test samples its clip directly, renders once and
 * then looks at both the pixels and the materials.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

using glm::vec3;
using lumo::AnimatedProperty;
using lumo::AnimationCurve;

// Side of the square target in pixels; the readback buffer and the pixel offsets are computed from
// it.
constexpr int SIZE = 64;

class AnimationGLTest : public lumo::test::GLFixture {
protected:
    // The base SetUp goes first, since the target is a GL object. The world and the system are
    // members and therefore already exist at this point.
    void SetUp() override {
        GLFixture::SetUp();
        target = std::make_unique<lumo::gfx::RenderTarget>(lumo::gfx::RenderTargetDesc{
            .width = SIZE, .height = SIZE, .depthBits = 24, .name = "animation test"});
        lumo::GameObject& object = world.ActiveScene().CreateObject("Camera");
        camera = &object.AddComponent<lumo::Camera>();  // at the origin, looking along +z
        camera->targetTexture = target.get();
        camera->backgroundColor = {0, 0, 0, 1};
    }

    // A player at `position` whose clip raises its child "Body" by 10 a second, in bounds of
    // one unit around the player.
    lumo::Animation& AddPlayer(const char* name, vec3 position,
                               lumo::AnimationCullingType culling) {
        // Several players each have a child called "Body"; the clip's path is looked up below its
        // own player, so the shared name does no harm.
        lumo::GameObject& root = world.ActiveScene().CreateObject(name);
        lumo::GameObject& body = world.ActiveScene().CreateObject("Body");
        body.GetTransform().SetParent(&root.GetTransform(), false);
        root.GetTransform().SetPosition(position);
        auto& player = root.AddComponent<lumo::Animation>();
        player.cullingType = culling;
        player.AddClip(rise, "rise");
        return player;
    }
    // The local y, so the player's own position does not enter: it is 10 times the clip time until
    // the clip loops at 1 s.
    static float BodyHeight(const lumo::Animation& player) {
        return player.GetTransform().Find("Body")->LocalPosition().y;
    }

    // Draws at once, outside the frame loop, and returns rows of four bytes a pixel, 64 * 64 * 4 =
    // 16384 bytes in all.
    std::vector<std::uint8_t> Render() {
        camera->Render();
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(*target, pixels);
        return pixels;
    }

    // Built anew for each test, as gtest makes a new fixture object each time, and shared by the
    // players of that test.
    std::shared_ptr<lumo::AnimationClip> rise = [] {
        auto clip = std::make_shared<lumo::AnimationClip>("rise");
        clip->SetCurve("Body", AnimatedProperty::LocalPosition, 1,
                       AnimationCurve::Linear(0, 0, 1, 10));
        clip->wrapMode = lumo::WrapMode::Loop;
        clip->localBounds = {.center = {0, 0, 0}, .extents = {1, 1, 1}};
        return clip;
    }();
    // Has to stay ahead of system: members are built in this order and destroyed in reverse, and
    // system's initializer already uses world's engine.
    lumo::test::TestEngine world;
    lumo::AnimationSystem system{*world.engine};
    std::unique_ptr<lumo::gfx::RenderTarget> target;
    // Owned by its object in the world; the fixture only points to it.
    lumo::Camera* camera = nullptr;
};

TEST_F(AnimationGLTest, ACulledPlayerStandsWhileItsBoundsAreOffScreenAndAnAlwaysAnimateOneGoesOn) {
    using lumo::AnimationCullingType;
    // Bounds reach one unit around each player. This one spans z 9 to 11, in front of the camera;
    // the next spans -11 to -9, wholly behind it. The third stands in the same unseen place but
    // ignores its bounds.
    lumo::Animation& seen = AddPlayer("Seen", {0, 0, 10}, AnimationCullingType::BasedOnClipBounds);
    lumo::Animation& behind =
        AddPlayer("Behind", {0, 0, -10}, AnimationCullingType::BasedOnClipBounds);
    lumo::Animation& always = AddPlayer("Always", {0, 0, -10}, AnimationCullingType::AlwaysAnimate);
    world.RunFrames(10);  // 10 frames of 0.02 s
    EXPECT_NEAR(seen.GetState("rise")->time, 0.2f, 1e-5f);
    EXPECT_NEAR(BodyHeight(seen), 2.0f, 1e-4f);
    // A culled player still counts as playing; only its time stands still, at exactly 0, so not
    // even the first frame moved it.
    EXPECT_TRUE(behind.IsPlaying());
    EXPECT_EQ(behind.GetState("rise")->time, 0.0f);
    EXPECT_EQ(BodyHeight(behind), 0.0f);
    EXPECT_NEAR(BodyHeight(always), 2.0f, 1e-4f);

    // Bounds only just reaching into the view are enough.
    behind.GetTransform().SetPosition({0, 0, 0.5f});
    // The bounds now span z -0.5 to 1.5. Five frames are 0.1 s, so the body rises to 1: the player
    // goes on from where it stood and does not catch up on the 0.2 s it missed. The one seen all
    // along reaches 0.3 s and 3.
    world.RunFrames(5);
    EXPECT_NEAR(BodyHeight(behind), 1.0f, 1e-4f);
    EXPECT_NEAR(BodyHeight(seen), 3.0f, 1e-4f);
}

TEST_F(AnimationGLTest, AMaterialColourCurveRecoloursThisRendererOnly) {
    auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Unlit"));
    material->SetColor("_Color", {1, 0, 0, 1});
    auto mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "cube");
    // Both cubes get the same mesh and the same material object, so a curve that wrote into the
    // shared material would recolour both.
    auto addCube = [&](const char* name, vec3 position) -> lumo::GameObject& {
        lumo::GameObject& object = world.ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(material);
        return object;
    };
    lumo::GameObject& animated = addCube("Animated", {-1, 0, 4});
    addCube("Shared", {1, 0, 4});

    lumo::AnimationClip fade("fade");
    // Components 0 and 1 are red and green. Blue and alpha have no curve and must keep the
    // material's 0 and 1.
    fade.SetCurve("", AnimatedProperty::MaterialColor, 0, AnimationCurve::Linear(0, 1, 1, 0),
                  "_Color");
    fade.SetCurve("", AnimatedProperty::MaterialColor, 1, AnimationCurve::Linear(0, 0, 1, 1),
                  "_Color");
    fade.SampleAnimation(animated, 0.75f);

    const std::vector<std::uint8_t> pixels = Render();
    lumo::gfx::WritePng(lumo::test::TestPicture("anim_material_colour.png"), pixels, SIZE, SIZE);
    // Address of a pixel's first byte: at(16, 32) is byte (32 * 64 + 16) * 4 = 8256. The cast
    // makes the product be computed as size_t.
    auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4]; };
    // The cubes stand at x = -1 and +1, so the columns at a quarter and three quarters of the
    // width meet one each. The middle row hits them whichever way up the rows are stored.
    const std::uint8_t* left = at(SIZE / 4, SIZE / 2);
    const std::uint8_t* right = at(3 * SIZE / 4, SIZE / 2);
    // Three quarters of the way from red to green; Unlit writes the colour as it is.
    EXPECT_NEAR(left[0], 64, 1);
    // 0.75 * 255 = 191.25, and red is 0.25 * 255 = 63.75; one step of tolerance covers the
    // rounding to bytes.
    EXPECT_NEAR(left[1], 191, 1);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[0], 255);
    EXPECT_EQ(right[1], 0);
    const int colorId = lumo::gfx::Shader::PropertyToId("_Color");
    // The material handed to both renderers is unchanged; the animated renderer now returns a
    // different one that carries the sampled colour.
    EXPECT_EQ(material->GetVector(colorId), glm::vec4(1, 0, 0, 1));
    auto& own = *animated.GetComponent<lumo::MeshRenderer>()->SharedMaterial();
    EXPECT_NEAR(own.GetVector(colorId).r, 0.25f, 1e-6f);
    EXPECT_NEAR(own.GetVector(colorId).g, 0.75f, 1e-6f);
}

}  // namespace
