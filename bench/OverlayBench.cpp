// The window's in-test overlay on its own: one draw of the band over a 1920x1080 screen with a
// new status line each time (its text laid out again), its CPU time and its GPU time
// (GL_TIME_ELAPSED). Beside a tile's few hundred milliseconds here it is what the overlay adds
// to a span that shows the mosaic.
#include <benchmark/benchmark.h>

#include "BenchClock.h"
#include "app/RunRecorder.h"
#include "app/TestOverlay.h"
#include "engine/core/Application.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/GpuTimer.h"
#include "engine/gfx/GraphicsContext.h"

namespace bench {
namespace {

void OverlayDraw(benchmark::State& state) {
    auto context =
        lumo::gfx::GraphicsContext::Create({.headless = true, .width = 1920, .height = 1080});
    lumo::Application::ResetForTests();
    lumo::Screen::SetCurrentSize(1920, 1080);
    lumo::player::RunRecorder recorder(false, false, {});
    recorder.PhaseStarted("Brinefall", Kestrum::Benchmark::RunObserver::Phase::OffScreen);
    lumo::player::TestOverlay overlay;
    lumo::gfx::GpuTimer timer;
    double gpuSeconds = 0.0;
    int tile = 0;
    for (auto _ : state) {
        recorder.TileRendered(tile, 300.0f + static_cast<float>(tile % 7));
        ++tile;
        const double start = ThreadCpuSeconds();
        timer.Begin();
        overlay.Update(recorder);
        overlay.Draw();
        timer.End();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        gpuSeconds += timer.Seconds();
    }
    state.counters["gpu_us"] = gpuSeconds * 1e6 / static_cast<double>(tile);
    state.SetLabel("manual time: the CPU's");
}

BENCHMARK(OverlayDraw)->Name("Overlay/Draw")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
