// The cost of one engine frame over many behaviours: hook scheduling and frame tasks.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Gives each object one Update and one LateUpdate call a frame, both with trivial bodies, so the
// time is mostly that of scheduling and calling the hooks.
class Spinner : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Spinner)
    void Update() { GetTransform().Rotate({0.0f, 1.0f, 0.0f}); }
    void LateUpdate() { ++lateCount; }
    int lateCount = 0;
};

class Idle : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Idle)
};

class Ticker : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Ticker)
public:
    lumo::Task Tick() {
        // Never finishes: each resume loops straight back to waiting, so a task started once is
        // resumed every frame for the whole run.
        for (;;) co_await lumo::NextFrame{};
    }
};

void FrameOverBehaviours(benchmark::State& state) {
    lumo::SteppedClock clock(1.0 / 60.0);
    lumo::Engine engine(clock);
    engine.Scenes().Register("Bench", [&](lumo::SceneContent& content) {
        content.Step([&](lumo::Scene& scene) {
            for (int64_t i = 0; i < state.range(0); ++i) {
                lumo::GameObject& object = scene.CreateObject("Object");
                object.AddComponent<Spinner>();
                object.AddComponent<Idle>();  // has no hooks: costs nothing per frame
                object.AddComponent<Ticker>();
            }
        });
    });
    engine.Scenes().LoadSceneAsync("Bench");
    // Carries out the queued load before timing starts; without it the search below would find no
    // tickers and no task would run.
    engine.Frame();
    std::vector<Ticker*> tickers;
    lumo::Engine::FindObjectsOfType(tickers, false);
    for (Ticker* ticker : tickers) ticker->StartTask(ticker->Tick());
    for (auto _ : state) engine.Frame();
    // Items are objects times frames, so the rates for 100 and 10000 objects compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameOverBehaviours)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
