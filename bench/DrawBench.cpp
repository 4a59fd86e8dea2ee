// Draws of many lit cubes into a 1920x1080 target, through the engine's camera and draw list and
// through a hand-written GLES loop (RawGLDraws.cpp), one finished frame per iteration.
//   Draws/Paired:          a raw frame and an engine frame in turns, the engine with a material
//                          of its own per renderer (every object a run); the medians of each
//                          side's frames (raw_wall_ms, engine_cpu_ms, ...) and of the pairs'
//                          ratios engine / raw (wall_vs_raw, cpu_vs_raw) with their quartiles
//                          (_q1, _q3); the share of pixels the two pictures differ in
//                          (differing, beyond rounding)
//   Draws/EngineInstanced: one shared material, colours per renderer, instanced runs
//   Draws/EngineInstancedShadows: the same with the sun casting hard shadows (the default
//                          quality level's four 2048 cascades), every cube a caster
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "DrawLayout.h"
#include "Quantile.h"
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

enum class Colors { OwnMaterials, RendererColors };

// The layout as an engine scene in the engine's own context: a camera into a 1080p target, the
// sun and one cube renderer per object.
class EngineDraws {
public:
    EngineDraws(int count, Colors colors, lumo::LightShadows shadows)
        : context(lumo::gfx::GraphicsContext::Create(
              {.headless = true, .width = 64, .height = 64, .title = "bench"})),
          ambient(lumo::RenderSettings::ambientLight),
          clock(1.0 / 60.0),
          engine(std::make_unique<lumo::Engine>(clock)),
          target(std::make_unique<lumo::gfx::RenderTarget>(
              lumo::gfx::RenderTargetDesc{.width = TARGET_WIDTH,
                                          .height = TARGET_HEIGHT,
                                          .depthBits = 24,
                                          .name = "draws 1080p"})) {
        lumo::RenderSettings::ambientLight = AMBIENT;
        auto mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeCube(), "cube");
        auto shared = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Lit"));
        const std::vector<DrawObject> objects = DrawLayout(count);
        engine->Scenes().Register("Draws", [&](lumo::SceneContent& content) {
            content.Step([&](lumo::Scene& scene) {
                lumo::GameObject& eye = scene.CreateObject("Camera");
                camera = &eye.AddComponent<lumo::Camera>();
                camera->fieldOfView = FIELD_OF_VIEW;
                camera->nearClipPlane = NEAR_CLIP;
                camera->farClipPlane = FAR_CLIP;
                camera->backgroundColor = BACKGROUND;
                camera->targetTexture = target.get();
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
    }
    ~EngineDraws() {
        engine.reset();
        target.reset();
        lumo::RenderSettings::ambientLight = ambient;
    }
    EngineDraws(const EngineDraws&) = delete;
    EngineDraws& operator=(const EngineDraws&) = delete;

    void Frame() {
        camera->Render();
        // Ends the engine's frame (its per-frame object ring starts over there).
        context->Present();
        lumo::gfx::Finish();
    }

    // The camera's own list is private; one built the same way shows how many runs it draws.
    double Runs() const {
        lumo::DrawList list;
        list.Cull(lumo::RenderableSet::Instance(), camera->CalculateFrustum(),
                  camera->GetTransform().Position());
        list.Select(lumo::RenderableSet::Instance(), {});
        return static_cast<double>(list.RunCount());
    }

    // The last frame's RGBA8 pixels, rows bottom-up.
    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> pixels(std::size_t{TARGET_WIDTH} * TARGET_HEIGHT * 4);
        lumo::gfx::ReadPixels(*target, pixels);
        return pixels;
    }

private:
    std::unique_ptr<lumo::gfx::GraphicsContext> context;
    glm::vec3 ambient;
    lumo::SteppedClock clock;
    std::unique_ptr<lumo::Engine> engine;
    std::unique_ptr<lumo::gfx::RenderTarget> target;
    lumo::Camera* camera = nullptr;
};

// One variant of the engine alone, one finished frame per iteration.
void DrawsEngine(benchmark::State& state, Colors colors, lumo::LightShadows shadows) {
    EngineDraws draws(static_cast<int>(state.range(0)), colors, shadows);
    state.counters["runs"] = draws.Runs();
    const LoopTimer timer;
    for (auto _ : state) draws.Frame();
    const FrameCost cost = timer.PerFrame(state.iterations());
    state.counters["cpu_ms"] = cost.cpuSeconds * 1e3;
    state.counters["wall_ms"] = cost.wallSeconds * 1e3;
    state.counters["covered"] = CoveredShare(draws.Pixels(), BACKGROUND);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void DrawsEngineInstanced(benchmark::State& state) {
    DrawsEngine(state, Colors::RendererColors, lumo::LightShadows::None);
}
void DrawsEngineInstancedShadows(benchmark::State& state) {
    DrawsEngine(state, Colors::RendererColors, lumo::LightShadows::Hard);
}

// The figures of one side's frames, and the pairs' ratios engine / raw.
struct Samples {
    std::vector<double> raw, engine, ratio;
    explicit Samples(std::size_t rounds) {
        raw.reserve(rounds);
        engine.reserve(rounds);
        ratio.reserve(rounds);
    }
    void Add(double rawSeconds, double engineSeconds) {
        raw.push_back(rawSeconds);
        engine.push_back(engineSeconds);
        ratio.push_back(engineSeconds / rawSeconds);
    }
    void Report(benchmark::State& state, const char* kind) const {
        const std::string k(kind);
        state.counters["raw_" + k + "_ms"] = Quantile(raw, 0.5) * 1e3;
        state.counters["engine_" + k + "_ms"] = Quantile(engine, 0.5) * 1e3;
        state.counters[k + "_vs_raw"] = Quantile(ratio, 0.5);
        state.counters[k + "_vs_raw_q1"] = Quantile(ratio, 0.25);
        state.counters[k + "_vs_raw_q3"] = Quantile(ratio, 0.75);
    }
};

// The raw loop and the engine with a material per renderer draw the same picture with the same
// shader; each iteration is one frame of each, in turns, so that both see the same load.
void DrawsPaired(benchmark::State& state) {
    try {
        const int count = static_cast<int>(state.range(0));
        EngineDraws engine(count, Colors::OwnMaterials, lumo::LightShadows::None);
        RawGLDraws raw(count);
        const auto rounds = static_cast<std::size_t>(state.max_iterations);
        Samples wall(rounds), cpu(rounds);
        for (auto _ : state) {
            // Who goes first alternates, so that neither always follows the other's frame.
            const bool rawFirst = wall.ratio.size() % 2 == 0;
            FrameCost rawCost, engineCost;
            if (rawFirst) {
                const LoopTimer timer;
                raw.Frame();
                rawCost = timer.PerFrame(1);
            }
            raw.Context().Leave();
            {
                const LoopTimer timer;
                engine.Frame();
                engineCost = timer.PerFrame(1);
            }
            raw.Context().Enter();
            if (!rawFirst) {
                const LoopTimer timer;
                raw.Frame();
                rawCost = timer.PerFrame(1);
            }
            wall.Add(rawCost.wallSeconds, engineCost.wallSeconds);
            cpu.Add(rawCost.cpuSeconds, engineCost.cpuSeconds);
        }
        wall.Report(state, "wall");
        cpu.Report(state, "cpu");
        const std::vector<std::uint8_t> rawPixels = raw.Pixels();
        raw.Context().Leave();
        const std::vector<std::uint8_t> enginePixels = engine.Pixels();
        state.counters["runs"] = engine.Runs();
        raw.Context().Enter();
        state.counters["covered"] = CoveredShare(enginePixels, BACKGROUND);
        state.counters["differing"] = DifferingShare(rawPixels, enginePixels);
        state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

BENCHMARK(DrawsPaired)->Name("Draws/Paired")->Arg(DRAW_COUNT)->Unit(benchmark::kMillisecond);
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
