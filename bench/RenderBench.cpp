// Draw submission at the off-screen test resolution: one camera render of many lit meshes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Times one camera render plus its read-back per iteration; building the scene and allocating the
// pixel buffer stay outside the loop.
void CameraRenderAt1080p(benchmark::State& state) {
    auto context = lumo::gfx::GraphicsContext::Create({.headless = true, .width = 64, .height = 64,
                                                       .title = "bench"});
    lumo::SteppedClock clock(1.0 / 60.0);
    auto engine = std::make_unique<lumo::Engine>(clock);
    lumo::gfx::RenderTarget target({.width = 1920, .height = 1080, .depthBits = 24,
                                    .name = "bench 1080p"});
    auto mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(), "sphere");
    auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Lit"));
    lumo::Camera* camera = nullptr;
    // The lambdas capture locals by reference, so those must stay alive until the scene is built.
    engine->Scenes().Register("Bench", [&](lumo::SceneContent& content) {
        content.Step([&](lumo::Scene& scene) {
            lumo::GameObject& eye = scene.CreateObject("Camera");
            eye.GetTransform().SetPosition({0, 0, -20});  // looking along +z at the balls
            camera = &eye.AddComponent<lumo::Camera>();
            camera->targetTexture = &target;
            scene.CreateObject("Sun").AddComponent<lumo::Light>();
            for (int64_t i = 0; i < state.range(0); ++i) {
                lumo::GameObject& ball = scene.CreateObject("Ball");
                // Fills layers of 20 by 20 balls, each layer one unit nearer the camera: ball 425
                // has x = 5 - 10 = -5, y = 21 % 20 - 10 = -9 and z = -1.
                ball.GetTransform().SetPosition({float(i % 20) - 10.0f, float(i / 20 % 20) - 10.0f,
                                                 -float(i / 400)});
                auto& renderer = ball.AddComponent<lumo::MeshRenderer>();
                // All balls share one mesh and one material.
                renderer.mesh = mesh;
                renderer.SetSharedMaterial(material);
            }
        });
    });
    engine->Scenes().LoadSceneAsync("Bench");
    // The scene has to be built before the loop, which uses the camera pointer that the build step
    // sets.
    engine->Frame();
    std::vector<uint8_t> pixel(1920 * 1080 * 4);
    for (auto _ : state) {
        camera->Render();
        lumo::gfx::ReadPixels(target, pixel);  // waits for the GPU, so the time is the frame's
    }
    // Counts balls, so the reported rate is objects drawn per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The camera holds a bare pointer to target, which would otherwise be destroyed before the
    // engine.
    engine.reset();
}
BENCHMARK(CameraRenderAt1080p)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
