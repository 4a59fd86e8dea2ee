// Lifecycle costs that grow with the scene: the first starts of many behaviours, and unloading
// a scene of many enabled renderers. Both must stay linear: the time per item should not grow
// with N.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderableSet.h"

namespace {

class Starter : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Starter)
    void Start() { ++starts; }

public:
    static inline std::int64_t starts = 0;
};

void ReportPerItem(benchmark::State& state) {
    const auto count = static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Seconds per behaviour or renderer, independent of the iteration count.
    state.counters["per_item"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Timed: the frame that runs Start on N behaviours that became pending since the last frame.
void StartBehaviours(benchmark::State& state) {
    lumo::SteppedClock clock(1.0 / 60.0);
    lumo::Engine engine(clock);
    engine.Scenes().Register("Empty", [](lumo::SceneContent&) {});
    engine.Scenes().LoadSceneAsync("Empty");
    engine.Frame();
    for (auto _ : state) {
        state.PauseTiming();
        lumo::Scene& scene = *engine.Scenes().ActiveScene();
        for (std::int64_t i = 0; i < state.range(0); ++i)
            scene.CreateObject("Starter").AddComponent<Starter>();
        state.ResumeTiming();
        engine.Frame();
        state.PauseTiming();
        engine.Scenes().LoadSceneAsync("Empty");  // a fresh scene drops them in one pass
        engine.Frame();
        state.ResumeTiming();
    }
    ReportPerItem(state);
}
BENCHMARK(StartBehaviours)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Timed: the frame that unloads a scene of N enabled renderers (each disables, then is freed).
void UnloadRenderers(benchmark::State& state) {
    lumo::SteppedClock clock(1.0 / 60.0);
    lumo::Engine engine(clock);
    engine.Scenes().Register("Empty", [](lumo::SceneContent&) {});
    engine.Scenes().Register("Renderers", [&state](lumo::SceneContent& content) {
        content.Step([&state](lumo::Scene& scene) {
            for (std::int64_t i = 0; i < state.range(0); ++i)
                scene.CreateObject("Renderer").AddComponent<lumo::MeshRenderer>();
        });
    });
    for (auto _ : state) {
        state.PauseTiming();
        engine.Scenes().LoadSceneAsync("Renderers");
        engine.Frame();
        if (lumo::RenderableSet::Instance().Size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("the renderers were not enabled");
        engine.Scenes().LoadSceneAsync("Empty");
        state.ResumeTiming();
        engine.Frame();
    }
    ReportPerItem(state);
}
BENCHMARK(UnloadRenderers)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
