// One off-screen tile of a 3D scene against what runs around it: the manual stepping the scene
// test controller does before the tile (hooks of every script, clip sampling, particle
// re-simulation, camera hooks; the goal is at most 2 % of the tile), and an engine frame of the
// scene with the player's systems (the behaviours' own frame hooks and tasks, physics,
// animation, particles, skinning, the sound's mix, the cameras other than the main one: a
// sky sampler, a live probe's face), as one falls inside a tile's span when the mosaic shows.
// Each is waited for on the GPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchClock.h"
#include "app/FrameSystems.h"
#include "ControllerAccess.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "scene_benchmark/GameController.h"
#include "scene_benchmark/NTime.h"
#include "scenes/QualityLevels.h"
#include "scenes/Scenes.h"

namespace bench {
namespace {

// The scene loaded and started with the player's frame systems on a stepped clock of 1/60 s.
struct LoadedScene {
    explicit LoadedScene(const char* name)
        : context(lumo::gfx::GraphicsContext::Create({.headless = true, .width = 64, .height = 64})),
          clock(1.0 / 60.0),
          engine((lumo::Application::ResetForTests(), scenes::InstallQualityLevels(), clock)),
          systems(engine, lumo::AudioOutput::Loopback) {
        scenes::RegisterAll(engine.Scenes());
        engine.Scenes().LoadSceneAsync(name);
        for (int frame = 0; frame < 20; ++frame) engine.Frame();  // loaded, started
        lumo::Engine::FindObjectsOfType(controllers, false);
    }

    std::unique_ptr<lumo::gfx::GraphicsContext> context;
    lumo::SteppedClock clock;
    lumo::Engine engine;
    lumo::player::FrameSystems systems;
    std::vector<Kestrum::Benchmark::GameController*> controllers;
};

void SteppingAgainstTile(benchmark::State& state) {
    LoadedScene scene("Brinefall");
    if (scene.controllers.empty()) {
        state.SkipWithError("Brinefall has no GameController");
        return;
    }
    Kestrum::Benchmark::GameControllerAccess access{*scene.controllers.front()};
    NTime::isManualTick = true;
    access.Step();
    access.Render();
    lumo::gfx::Finish();

    double stepping = 0.0;
    double rendering = 0.0;
    for (auto _ : state) {
        const double start = WallSeconds();
        access.Step();
        const double stepped = WallSeconds();
        access.Render();
        lumo::gfx::Finish();
        stepping += stepped - start;
        rendering += WallSeconds() - stepped;
    }
    NTime::isManualTick = false;
    const auto tiles = static_cast<double>(state.iterations());
    state.counters["stepping_ms"] = stepping / tiles * 1e3;
    state.counters["tile_render_ms"] = rendering / tiles * 1e3;
    state.counters["stepping_share"] = stepping / (stepping + rendering);
}
BENCHMARK(SteppingAgainstTile)
    ->Name("Stepping/Brinefall")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The main camera is left out of the engine's frames: its render is the tile, timed apart.
void EngineFrameAgainstTile(benchmark::State& state, const char* name) {
    LoadedScene scene(name);
    if (scene.controllers.empty()) {
        state.SkipWithError("the scene has no GameController");
        return;
    }
    Kestrum::Benchmark::GameControllerAccess access{*scene.controllers.front()};
    lumo::Camera& main = *lumo::Camera::Main();
    main.SetEnabled(false);
    scene.engine.Frame();
    access.Render();
    lumo::gfx::Finish();

    double frames = 0.0;
    double rendering = 0.0;
    for (auto _ : state) {
        const double start = WallSeconds();
        scene.engine.Frame();
        lumo::gfx::Finish();
        const double framed = WallSeconds();
        access.Render();
        lumo::gfx::Finish();
        frames += framed - start;
        rendering += WallSeconds() - framed;
    }
    const auto tiles = static_cast<double>(state.iterations());
    state.counters["engine_frame_ms"] = frames / tiles * 1e3;
    state.counters["tile_render_ms"] = rendering / tiles * 1e3;
    state.counters["frame_share"] = frames / (frames + rendering);
}
BENCHMARK_CAPTURE(EngineFrameAgainstTile, Brinefall, "Brinefall")
    ->Name("EngineFrame/Brinefall")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(EngineFrameAgainstTile, Saltmere, "Saltmere")
    ->Name("EngineFrame/Saltmere")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
}  // namespace bench
