// One engine frame of a canvas of 20 controls (sliders, toggles, mode selectors) on a
// 1920x1080 headless screen under a pointer that drags and clicks them, their events calling
// operations bound by name: the controls' updates and the UI's draw, presented.
#include <benchmark/benchmark.h>

#include "BenchClock.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UIRenderer.h"
#include "tests/support/ControlCanvas.h"

namespace bench {
namespace {

constexpr int CONTROLS = 20;

void ControlsFrame(benchmark::State& state) {
    auto context =
        lumo::gfx::GraphicsContext::Create({.headless = true, .width = 1920, .height = 1080});
    lumo::Application::ResetForTests();
    lumo::SteppedClock clock(1.0 / 60.0);
    lumo::Engine engine(clock);
    lumo::SceneRenderer sceneRenderer;
    lumo::ui::InstallOverlay(sceneRenderer);
    engine.SetRenderer(&sceneRenderer);
    engine.Scenes().Register("Controls", [](lumo::SceneContent&) {});
    engine.Scenes().LoadSceneAsync("Controls");
    engine.Frame();
    lumo::test::ControlCanvas controls(*engine.Scenes().ActiveScene(), CONTROLS);
    lumo::Screen::SetCurrentSize(1920, 1080);
    int frame = 0;
    const auto step = [&] {
        lumo::test::ControlCanvas::Frame(frame++);
        engine.Frame();
        context->Present();
    };
    for (int i = 0; i < 40; ++i) step();  // warm: text laid out, shaders compiled
    const int heardBefore = controls.listener->heard;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        step();
        cpuSeconds += ThreadCpuSeconds() - start;
    }
    state.counters["cpu_us"] = cpuSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(controls.listener->heard - heardBefore),
                           benchmark::Counter::kAvgIterations);
    engine.SetRenderer(nullptr);
    lumo::Application::ResetForTests();
}

BENCHMARK(ControlsFrame)->Name("UI/Frame/Controls")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
