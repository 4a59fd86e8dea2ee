// What a 3D scene's measured tile holds. The off-screen phase runs as in the player (the engine's
// frames render the enabled cameras and present, the controller's tiles go at their ends), and
// its measured tile times are set beside the same scene's tile work timed on its own: the
// stepping, the main camera's 1920x1080 render and the draw into the mosaic, waited for on the
// GPU. Blocks of the two alternate so that a drift of the machine falls on both. The goal is a
// measured tile within 3 % of its own work: nothing unseen is rendered inside the span.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "ControllerAccess.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/Renderer.h"
#include "engine/particles/ParticleStage.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinningStage.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/GameController.h"
#include "scene_benchmark/RunObserver.h"
#include "scenes/QualityLevels.h"
#include "scenes/Scenes.h"

namespace bench {
namespace {

using Kestrum::Benchmark::GameController;

// The phase ends after 15 s of measured tiles: at llvmpipe's pace on an idle machine these fit
// in it, the first span of each block included, which holds the block of work timed by hand.
constexpr int BLOCKS = 3;
constexpr int TILES_PER_BLOCK = 3;

// The measured tile times, as the player's observer hears them.
class TileTimes : public Kestrum::Benchmark::RunObserver {
public:
    std::vector<float> milliseconds;
    void TileRendered(int32_t, float tileMilliseconds) override {
        milliseconds.push_back(tileMilliseconds);
    }
};

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0.0
                          : std::accumulate(values.begin(), values.end(), 0.0) /
                                static_cast<double>(values.size());
}

void MeasuredTileAgainstItsWork(benchmark::State& state, const std::string& scene) {
    const int width = GameController::OFF_SCREEN_WIDTH;
    const int height = GameController::OFF_SCREEN_HEIGHT;
    auto context =
        lumo::gfx::GraphicsContext::Create({.headless = true, .width = width, .height = height});
    lumo::Application::ResetForTests();
    lumo::Screen::SetCurrentSize(width, height);
    scenes::InstallQualityLevels();
    Kestrum::Benchmark::SceneSettings::ChangeQuality(scene);
    lumo::SteppedClock clock(1.0 / 60.0);
    lumo::Engine engine(clock);
    lumo::SceneRenderer renderer;
    engine.SetRenderer(&renderer);
    lumo::AnimationSystem animation(engine);
    lumo::ParticleStage particles;
    engine.AddFrameSystem(lumo::FrameStage::Particles, particles);
    lumo::SkinningStage skinning;
    engine.AddFrameSystem(lumo::FrameStage::Skinning, skinning);
    scenes::RegisterAll(engine.Scenes());
    engine.Scenes().LoadSceneAsync(scene);
    auto frame = [&] {
        engine.Frame();
        context->Present();
    };
    for (int i = 0; i < 20; ++i) frame();  // loaded, started, shaders compiled
    std::vector<GameController*> controllers;
    lumo::Engine::FindObjectsOfType(controllers, false);
    if (controllers.empty()) {
        state.SkipWithError((scene + " has no GameController").c_str());
        return;
    }
    GameController& controller = *controllers.front();
    Kestrum::Benchmark::GameControllerAccess access{controller};
    TileTimes measured;
    measured.milliseconds.reserve(1024);
    Kestrum::Benchmark::RunObserver::Set(&measured);
    controller.OnCameraEndPath();
    // The phase's first frame renders tiles back to back until 18 ms have gone by; after that
    // each engine frame ends one tile, as on any GPU slower than 18 ms a tile.
    for (int i = 0; i < 3; ++i) frame();

    std::vector<double> inSpan, ownWork;
    int mosaicTile = 0;
    int blocks = 0;
    for (auto _ : state) {
        for (int block = 0; block < BLOCKS; ++block) {
            const std::size_t before = measured.milliseconds.size();
            for (int i = 0; i < TILES_PER_BLOCK; ++i) frame();
            // A slow or busy machine ends the phase early: the blocks done so far count.
            if (controller.Step() != GameController::TestingStep::OffScreenRendering) break;
            // The block's first span began before the work timed by hand and holds it.
            for (std::size_t i = before + 1; i < measured.milliseconds.size(); ++i)
                inSpan.push_back(measured.milliseconds[i]);
            ++blocks;
            for (int i = 0; i < TILES_PER_BLOCK; ++i) {
                const double start = WallSeconds();
                access.Step();
                access.Render();
                access.DrawIntoMosaic(mosaicTile++);
                lumo::gfx::Finish();
                ownWork.push_back((WallSeconds() - start) * 1e3);

            }
        }
    }
    Kestrum::Benchmark::RunObserver::Set(nullptr);
    if (inSpan.empty()) {
        state.SkipWithError("the off-screen phase ended before its first block of tiles");
        return;
    }
    state.counters["blocks"] = blocks;
    state.counters["measured_tile_ms"] = Mean(inSpan);
    state.counters["tile_work_ms"] = Mean(ownWork);
    state.counters["measured_over_work"] = Mean(inSpan) / Mean(ownWork);
    state.SetLabel("goal: measured_over_work <= 1.03");
}

BENCHMARK_CAPTURE(MeasuredTileAgainstItsWork, Brinefall, std::string("Brinefall"))
    ->Name("TileSpan/Brinefall")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(MeasuredTileAgainstItsWork, Saltmere, std::string("Saltmere"))
    ->Name("TileSpan/Saltmere")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace bench
