// Draws of many lit cubes into a 1920x1080 target, through the engine's camera and draw list and
// through a hand-written GLES loop (RawGLDraws.cpp), one finished frame per iteration.
//   Draws/Engine:          a material of its own per renderer, so every object is a run
//   Draws/EngineInstanced: one shared material, colours per renderer, instanced runs
//   Draws/EngineInstancedShadows: the same with the sun casting hard shadows (the default
//                          quality level's four 2048 cascades), every cube a caster
// RawGL runs first, so the engine variants can report their cost over it (cpu_vs_raw,
// wall_vs_raw) from one invocation.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchClock.h"
#include "DrawLayout.h"
#include "RawGLDraws.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderableSet.h"

namespace bench {
namespace {

// The raw loop's last figures in this process; zero until it ran.
FrameCost rawCost;

void ReportFrame(benchmark::State& state, const DrawResult& result, bool overRaw) {
    state.counters["cpu_ms"] = result.cost.cpuSeconds * 1e3;
    state.counters["wall_ms"] = result.cost.wallSeconds * 1e3;
    state.counters["covered"] = result.covered;
    if (overRaw && rawCost.cpuSeconds > 0.0) {
        state.counters["cpu_vs_raw"] = result.cost.cpuSeconds / rawCost.cpuSeconds;
        state.counters["wall_vs_raw"] = result.cost.wallSeconds / rawCost.wallSeconds;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void DrawsRawGL(benchmark::State& state) {
    const DrawResult result = RawGLDraws(state);
    if (result.cost.cpuSeconds > 0.0) rawCost = result.cost;
    ReportFrame(state, result, false);
}

enum class Colors { OwnMaterials, RendererColors };

void DrawsEngine(benchmark::State& state, Colors colors, lumo::LightShadows shadows) {
    DrawResult result;
    auto context = lumo::gfx::GraphicsContext::Create(
        {.headless = true, .width = 64, .height = 64, .title = "bench"});
    const glm::vec3 ambient = lumo::RenderSettings::ambientLight;
    lumo::RenderSettings::ambientLight = AMBIENT;
    {
        lumo::SteppedClock clock(1.0 / 60.0);
        auto engine = std::make_unique<lumo::Engine>(clock);
        lumo::gfx::RenderTarget target({.width = TARGET_WIDTH,
                                        .height = TARGET_HEIGHT,
                                        .depthBits = 24,
                                        .name = "draws 1080p"});
        auto mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "cube");
        auto shared = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Lit"));
        const std::vector<DrawObject> objects = DrawLayout(static_cast<int>(state.range(0)));
        lumo::Camera* camera = nullptr;
        engine->Scenes().Register("Draws", [&](lumo::SceneContent& content) {
            content.Step([&](lumo::Scene& scene) {
                lumo::GameObject& eye = scene.CreateObject("Camera");
                camera = &eye.AddComponent<lumo::Camera>();
                camera->fieldOfView = FIELD_OF_VIEW;
                camera->nearClipPlane = NEAR_CLIP;
                camera->farClipPlane = FAR_CLIP;
                camera->backgroundColor = BACKGROUND;
                camera->targetTexture = &target;
                lumo::GameObject& sun = scene.CreateObject("Sun");
                sun.GetTransform().SetRotation(FromEuler(SUN_EULER));
                auto& light = sun.AddComponent<lumo::Light>();
                light.color = SUN_COLOR;
                light.intensity = SUN_INTENSITY;
                light.shadows = shadows;
                for (const DrawObject& object : objects) {
                    lumo::GameObject& cube = scene.CreateObject("Cube");
                    lumo::Transform& transform = cube.GetTransform();
                    transform.SetPosition(object.position);
                    transform.SetRotation(object.rotation);
                    transform.SetLocalScale(glm::vec3(object.scale));
                    auto& renderer = cube.AddComponent<lumo::MeshRenderer>();
                    renderer.mesh = mesh;
                    renderer.SetSharedMaterial(shared);
                    if (colors == Colors::OwnMaterials)
                        renderer.GetMaterial().SetColor("_Color", object.color);
                    else
                        renderer.color = object.color;
                }
            });
        });
        engine->Scenes().LoadSceneAsync("Draws");
        engine->Frame();
        // The camera's own list is private; one built the same way shows how many runs it draws.
        lumo::DrawList list;
        list.Cull(lumo::RenderableSet::Instance(), camera->CalculateFrustum(),
                  camera->GetTransform().Position());
        list.Select(lumo::RenderableSet::Instance(), {});
        state.counters["runs"] = static_cast<double>(list.RunCount());

        const LoopTimer timer;
        for (auto _ : state) {
            camera->Render();
            // Ends the engine's frame (its per-frame object ring starts over there).
            context->Present();
            lumo::gfx::Finish();
        }
        result.cost = timer.PerFrame(state.iterations());

        std::vector<std::uint8_t> pixels(std::size_t{TARGET_WIDTH} * TARGET_HEIGHT * 4);
        lumo::gfx::ReadPixels(target, pixels);
        result.covered = CoveredShare(pixels, BACKGROUND);
        engine.reset();
    }
    lumo::RenderSettings::ambientLight = ambient;
    ReportFrame(state, result, true);
}

void DrawsEngineOwnMaterials(benchmark::State& state) {
    DrawsEngine(state, Colors::OwnMaterials, lumo::LightShadows::None);
}
void DrawsEngineInstanced(benchmark::State& state) {
    DrawsEngine(state, Colors::RendererColors, lumo::LightShadows::None);
}
void DrawsEngineInstancedShadows(benchmark::State& state) {
    DrawsEngine(state, Colors::RendererColors, lumo::LightShadows::Hard);
}

// Registered in this order on purpose: the raw figures must exist before the others read them.
BENCHMARK(DrawsRawGL)->Name("Draws/RawGL")->Arg(DRAW_COUNT)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawsEngineOwnMaterials)
    ->Name("Draws/Engine")
    ->Arg(DRAW_COUNT)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawsEngineInstanced)
    ->Name("Draws/EngineInstanced")
    ->Arg(DRAW_COUNT)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawsEngineInstancedShadows)
    ->Name("Draws/EngineInstancedShadows")
    ->Arg(DRAW_COUNT)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
