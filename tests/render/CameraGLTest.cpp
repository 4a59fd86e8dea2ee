#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

using glm::vec3;

std::vector<std::string> hookCalls;

class CameraHooks : public lumo::Behaviour {
    LUMO_BEHAVIOUR(CameraHooks)
    void OnPreCull() { hookCalls.push_back(Name() + " OnPreCull"); }
    void OnPreRender() { hookCalls.push_back(Name() + " OnPreRender"); }
    void OnPostRender() { hookCalls.push_back(Name() + " OnPostRender"); }
};

class CameraRender : public lumo::test::GLFixture {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        GLFixture::SetUp();
        lumo::RenderSettings::ambientLight = vec3(0.2f);
        target = std::make_unique<lumo::gfx::RenderTarget>(
            lumo::gfx::RenderTargetDesc{.width = SIZE, .height = SIZE, .depthBits = 24,
                                        .name = "camera test"});
    }

    lumo::Camera& AddCamera(const char* name, float depth) {
        lumo::GameObject& object = world.ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition({0, 0, 3});
        auto& camera = object.AddComponent<lumo::Camera>();
        camera.targetTexture = target.get();
        camera.backgroundColor = {0, 0, 1, 1};
        camera.depth = depth;
        return camera;
    }

    lumo::GameObject& AddSphere(vec3 position) {
        lumo::GameObject& object = world.ActiveScene().CreateObject("Sphere");
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(), "sphere");
        renderer.material =
            std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Lit"));
        renderer.material->SetVector("_Color", {1, 0, 0, 1});
        return object;
    }

    std::vector<uint8_t> Read() {
        std::vector<uint8_t> pixels(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(*target, pixels);
        return pixels;
    }
    static const uint8_t* At(const std::vector<uint8_t>& pixels, int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    }

    lumo::test::TestEngine world;
    std::unique_ptr<lumo::gfx::RenderTarget> target;
};

TEST_F(CameraRender, LitSphereIsLambertShadedAndTheBackgroundIsTheClearColour) {
    lumo::Camera& camera = AddCamera("Camera", 0);
    AddSphere({0, 0, 0});
    lumo::GameObject& sun = world.ActiveScene().CreateObject("Sun");
    sun.GetTransform().LookAt({0, 0, -1});  // light travels along -z, straight at the camera's view
    sun.AddComponent<lumo::Light>().intensity = 0.5f;

    camera.Render();
    const std::vector<uint8_t> pixels = Read();
    // The sphere is about 9 pixels in radius. Its centre faces the light: red * (0.2 + 0.5).
    const uint8_t* centre = At(pixels, SIZE / 2, SIZE / 2);
    EXPECT_NEAR(centre[0], 0.7 * 255, 3);
    EXPECT_LE(centre[1], 2);
    EXPECT_LE(centre[2], 2);
    // Two thirds out, the surface turns away from the light: darker, but above ambient.
    const uint8_t* side = At(pixels, SIZE / 2 + 6, SIZE / 2);
    EXPECT_GT(side[0], 0.2 * 255 + 10);
    EXPECT_LT(side[0], centre[0] - 10);
    const uint8_t* corner = At(pixels, 0, 0);
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[2], 255);
}

TEST_F(CameraRender, ObjectsOutsideTheFrustumAreCulledAndBoxesTestAgainstPlanes) {
    lumo::Camera& camera = AddCamera("Camera", 0);
    lumo::GameObject& sphere = AddSphere({0, 0, 10});  // behind the camera
    camera.Render();
    EXPECT_EQ(At(Read(), SIZE / 2, SIZE / 2)[2], 255);

    const lumo::gfx::Frustum frustum = camera.CalculateFrustum();
    EXPECT_FALSE(frustum.Intersects(sphere.GetComponent<lumo::MeshRenderer>()->WorldBounds()));
    EXPECT_TRUE(frustum.Intersects({{0, 0, -5}, vec3(0.01f)}));
    EXPECT_TRUE(frustum.Intersects({{100, 0, -5}, vec3(99.0f)}));  // crosses a side plane
    EXPECT_FALSE(frustum.Intersects({{0, 0, -2000}, vec3(1.0f)}));  // beyond the far plane
    EXPECT_EQ(camera.ActualRenderingPath(), lumo::RenderingPath::Forward);
}

TEST_F(CameraRender, FrameRendersCamerasByDepthWithTheirHooksAround) {
    lumo::SceneRenderer renderer;
    world.engine->SetRenderer(&renderer);
    AddCamera("Late", 5).GetGameObject().AddComponent<CameraHooks>();
    AddCamera("Early", -1).GetGameObject().AddComponent<CameraHooks>();
    hookCalls.clear();
    world.RunFrames(1);
    EXPECT_EQ(hookCalls,
              (std::vector<std::string>{"Early OnPreCull", "Early OnPreRender", "Early OnPostRender",
                                        "Late OnPreCull", "Late OnPreRender", "Late OnPostRender"}));
    world.engine->SetRenderer(nullptr);
}

}  // namespace
