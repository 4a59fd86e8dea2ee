/*
 * Renders a lens flare through a camera into a small off-screen target and judges from the
 * read-back pixels whether it shows. A shared fixture holds one world with a camera, its flare
 * layer and a light carrying the flare; the tests move or switch these, render, then measure red
 * near the light or over the whole picture. What the flare shows comes from the previous frame's
 * occlusion query, so a picture that should hold a flare needs two frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

using glm::vec3;

class LensFlareGLTest : public lumo::test::GLFixture {
public:  // the cases' set-ups reach in
    static constexpr int SIZE = 128;

    LensFlareGLTest() {
        eye.GetTransform().SetPosition({0, 0, 0});
        camera.targetTexture = &target;
        camera.backgroundColor = {0, 0, 0, 1};
        camera.fieldOfView = 60.0f;
        light.type = lumo::LightType::Point;
        lightObject.AddComponent<lumo::LensFlare>();
        world.RunFrames(1);
    }

    // The camera's renders of the frame loop, with its post-render hooks; the second and later
    // frames show what the first one's occlusion query found.
    std::vector<std::uint8_t> Render(int frames) {
        // Four bytes a pixel, 65536 in all. Each pass overwrites them, so the caller gets the last
        // frame alone.
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        for (int i = 0; i < frames; ++i) {
            world.RunFrames(1);
            camera.Render();
            // The hooks are invoked by hand after the render and before the read-back, so that
            // what they draw is in the pixels.
            world.engine->InvokeCameraHooks(eye, lumo::Hook::OnPostRender);
            lumo::gfx::ReadPixels(target, pixels);  // waits for the GPU, so the query is done
        }
        return pixels;
    }
    // The brightest red within 3 pixels of where the light is seen.
    int AtLight(const std::vector<std::uint8_t>& pixels) {
        // Projects the light as the camera does: divide by w, then map -1..1 to 0..128. A light at
        // (4, 2, 10) under 60 degrees gives about (0.69, 0.35), so pixel (108, 86). This holds for
        // a light in front of the camera, where w is positive.
        const glm::vec4 clip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix() *
                               glm::vec4(lightObject.GetTransform().Position(), 1.0f);
        const int x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * SIZE);
        const int y = static_cast<int>((clip.y / clip.w + 1.0f) * 0.5f * SIZE);
        int brightest = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                // Near an edge the clamp reads border pixels again, which can't change a maximum.
                const int px = std::clamp(x + dx, 0, SIZE - 1),
                          py = std::clamp(y + dy, 0, SIZE - 1);
                brightest = std::max<int>(brightest, pixels[(py * SIZE + px) * 4]);
            }
        return brightest;
    }
    static int LitPixels(const std::vector<std::uint8_t>& pixels) {
        int lit = 0;
        // Steps from red to red; a value of 8 or less counts as dark.
        for (std::size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 8 ? 1 : 0;
        return lit;
    }
    void AddWall(vec3 position) {
        lumo::GameObject& wall = world.ActiveScene().CreateObject("Wall");
        wall.GetTransform().SetPosition(position);
        wall.GetTransform().SetLocalScale(vec3(2.0f));
        auto& renderer = wall.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "wall");
        // Unlit black matches the camera's background, so the wall itself adds no lit pixels.
        auto black = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Unlit"));
        black->SetColor("_Color", {0, 0, 0, 1});
        renderer.SetSharedMaterial(black);
    }

    lumo::test::TestEngine world;
    lumo::gfx::RenderTarget target{
        {.width = SIZE, .height = SIZE, .depthBits = 24, .name = "flares"}};
    // References into the world's scene, so the world must be declared, and thus built, before
    // them.
    lumo::GameObject& eye = world.ActiveScene().CreateObject("Camera");
    lumo::Camera& camera = eye.AddComponent<lumo::Camera>();
    lumo::FlareLayer& layer = eye.AddComponent<lumo::FlareLayer>();
    lumo::GameObject& lightObject = world.ActiveScene().CreateObject("Light");
    lumo::Light& light = lightObject.AddComponent<lumo::Light>();
};

TEST_F(LensFlareGLTest, FlaresWhereTheLightIsSeenAndNowhereElse) {
    struct Case {
        const char* name;
        const char* picture;
        std::function<void(LensFlareGLTest&)> set;
        bool flares;
    };
    const Case cases[] = {
        {"in view", "in_view", [](LensFlareGLTest&) {}, true},
        {"behind a wall", "behind_wall",
         [](LensFlareGLTest& t) {
             // The midpoint between the eye at the origin and the light at (4, 2, 10), so the wall
             // sits on the line of sight.
             t.AddWall({2, 1, 5});
         },
         false},
        {"behind the camera", "behind_camera",
         [](LensFlareGLTest& t) {
             // Dividing by the negative w would still land this point inside the picture, at about
             // (-0.69, -0.35), so the case fails if the sign of the depth is ignored.
             t.lightObject.GetTransform().SetPosition({4, 2, -10});
         },
         false},
        {"out of view", "out_of_view",
         [](LensFlareGLTest& t) {
             // Projects to x of about 6.9, far past the edge at 1.
             t.lightObject.GetTransform().SetPosition({40, 0, 10});
         },
         false},
        {"the layer off", "layer_off", [](LensFlareGLTest& t) { t.layer.SetEnabled(false); },
         false},
        {"a sun facing the camera", "sun",
         [](LensFlareGLTest& t) {
             t.light.type = lumo::LightType::Directional;
             // Taken as a point, this would project to about 1.73, outside the picture, so a flare
             // placed by position would be missed.
             t.lightObject.GetTransform().SetPosition({100, 100, 100});  // a sun has no place
             // The light travels along (-0.4, -0.2, -2), so the sun is seen the opposite way, up
             // and to the side of the view's centre.
             t.lightObject.GetTransform().LookAt({100 - 0.4f, 100 - 0.2f, 100 - 2.0f});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LensFlareGLTest& t = *this;
        lightObject.GetTransform().SetPosition({4, 2, 10});
        c.set(t);
        const std::vector<std::uint8_t> pixels = Render(2);
        lumo::gfx::WritePng(
            lumo::test::TestPicture(std::string("lens_flare_") + c.picture + ".png"), pixels, SIZE,
            SIZE);
        if (c.flares) {
            // A sun's position says nothing of where it is seen, so that case relies on the lit
            // count alone.
            if (light.type == lumo::LightType::Point) {
                EXPECT_GT(AtLight(pixels), 200);
            }
            // More than 819 of the 16384 pixels, so a small bright dot isn't enough.
            EXPECT_GT(LitPixels(pixels), SIZE * SIZE / 20);
        } else {
            EXPECT_EQ(LitPixels(pixels), 0);
        }
        // Back as it was for the next case.
        layer.SetEnabled(true);
        light.type = lumo::LightType::Point;
        // The quaternion takes w first, so this is no rotation; it undoes the sun's LookAt.
        lightObject.GetTransform().SetRotation({1, 0, 0, 0});
        for (lumo::GameObject* wall = lumo::GameObject::Find("Wall"); wall;
             wall = lumo::GameObject::Find("Wall")) {
            lumo::Object::Destroy(wall);
            // Lets the destroyed wall leave the scene before Find looks again.
            world.RunFrames(1);
        }
    }
}

// Switched off and on again, as a fading sprite does around its show: the flare is back a frame
// after the layer is.
TEST_F(LensFlareGLTest, ALayerSwitchedBackOnFlaresAgain) {
    lightObject.GetTransform().SetPosition({4, 2, 10});
    EXPECT_GT(AtLight(Render(2)), 200);
    layer.SetEnabled(false);
    // One frame is enough here, as going dark needs no new query result.
    EXPECT_EQ(LitPixels(Render(1)), 0);
    layer.SetEnabled(true);
    EXPECT_GT(AtLight(Render(2)), 200);
}

}  // namespace
