// One off-screen tile of the Brinefall scene: the manual stepping the scene test controller does
// before the tile (hooks of every script, clip sampling, particle re-simulation, camera hooks)
// against the tile's own render, waited for on the GPU. The goal is stepping at most 2 % of the
// tile.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchClock.h"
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

void SteppingAgainstTile(benchmark::State& state) {
    auto context =
        lumo::gfx::GraphicsContext::Create({.headless = true, .width = 64, .height = 64});
    lumo::Application::ResetForTests();
    scenes::InstallQualityLevels();
    lumo::SteppedClock clock(1.0 / 60.0);
    lumo::Engine engine(clock);
    scenes::RegisterAll(engine.Scenes());
    engine.Scenes().LoadSceneAsync("Brinefall");
    for (int frame = 0; frame < 20; ++frame) engine.Frame();  // loaded, started
    std::vector<Kestrum::Benchmark::GameController*> controllers;
    lumo::Engine::FindObjectsOfType(controllers, false);
    if (controllers.empty()) {
        state.SkipWithError("Brinefall has no GameController");
        return;
    }
    Kestrum::Benchmark::GameControllerAccess access{*controllers.front()};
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

}  // namespace
}  // namespace bench
