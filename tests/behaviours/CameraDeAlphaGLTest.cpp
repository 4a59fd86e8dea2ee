#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "behaviours/CameraDeAlpha.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

// After its camera draws a clear colour of alpha 0, the pass leaves every pixel's colour and
// makes its alpha 1; without it the alpha stays 0.
TEST(CameraDeAlphaGLTest, TheViewComesOutOpaqueInItsOwnColours) {
    lumo::test::GLFixture::Context();
    constexpr int SIZE = 16;
    for (const bool deAlpha : {false, true}) {
        SCOPED_TRACE(deAlpha);
        lumo::test::TestEngine world;
        lumo::gfx::RenderTarget target({.width = SIZE, .height = SIZE, .name = "de-alpha"});
        lumo::GameObject& eye = world.ActiveScene().CreateObject("Eye");
        auto& camera = eye.AddComponent<lumo::Camera>();
        camera.targetTexture = &target;
        camera.backgroundColor = {0.2f, 0.4f, 0.6f, 0.0f};
        if (deAlpha) eye.AddComponent<CameraDeAlpha>();
        world.RunFrames(1);
        for (int i = 0; i < 2; ++i) {  // the second reuses the material made in the first
            camera.Render();
            world.engine->InvokeCameraHooks(eye, lumo::Hook::OnPostRender);
        }
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(target, pixels);
        for (int i = 0; i < SIZE * SIZE; i += 37) {
            const std::uint8_t* p = &pixels[i * 4];
            EXPECT_NEAR(p[0], 51, 1) << i;
            EXPECT_NEAR(p[1], 102, 1) << i;
            EXPECT_NEAR(p[2], 153, 1) << i;
            EXPECT_EQ(p[3], deAlpha ? 255 : 0) << i;
        }
        camera.targetTexture = nullptr;
    }
}

}  // namespace
