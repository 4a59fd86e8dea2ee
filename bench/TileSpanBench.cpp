// What a 3D scene's measured tile holds. The off-screen phase runs as in the player (the engine's
// frames render the enabled cameras and present, the controller's tiles go at their ends), and
// its measured tile times are set beside the same scene's tile work timed on its own: the
// stepping, the main camera's 1920x1080 render and the draw into the mosaic, waited for on the
// GPU. Blocks of the two alternate so that a drift of the machine falls on both. The goal is a
// measured tile within 3 % of its own work: nothing unseen is rendered inside the span. The
// tiles are heard by the player's own recorder; `/Overlay` draws the in-test overlay of a
// windowed run over each frame as well, which must leave the ratio where it was.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "app/RunRecorder.h"
#include "app/TestOverlay.h"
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

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0.0
                          : std::accumulate(values.begin(), values.end(), 0.0) /
                                static_cast<double>(values.size());
}

void MeasuredTileAgainstItsWork(benchmark::State& state, const std::string& scene,
                                bool withOverlay) {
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
    lumo::player::RunRecorder recorder(false, false, {});
    std::optional<lumo::player::TestOverlay> overlay;
    if (withOverlay) overlay.emplace();
    // As the player's loop does it.
    auto frame = [&] {
        engine.Frame();
        if (overlay) {
            overlay->Update(recorder);
            overlay->Draw();
        }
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
    Kestrum::Benchmark::RunObserver::Set(&recorder);
    controller.OnCameraEndPath();
    // The phase's first frame renders tiles back to back until 18 ms have gone by; after that
    // each engine frame ends one tile, as on any GPU slower than 18 ms a tile.
    for (int i = 0; i < 3; ++i) frame();
    if (!recorder.Running()) {
        Kestrum::Benchmark::RunObserver::Set(nullptr);
        state.SkipWithError((scene + ": the off-screen phase did not start").c_str());
        return;
    }
    const std::vector<float>& measured = recorder.Running()->tiles;

    std::vector<double> inSpan, ownWork;
    int mosaicTile = 0;
    int blocks = 0;
    for (auto _ : state) {
        for (int block = 0; block < BLOCKS; ++block) {
            const std::size_t before = measured.size();
            for (int i = 0; i < TILES_PER_BLOCK; ++i) frame();
            // A slow or busy machine ends the phase early: the blocks done so far count.
            if (controller.Step() != GameController::TestingStep::OffScreenRendering) break;
            // The block's first span began before the work timed by hand and holds it.
            for (std::size_t i = before + 1; i < measured.size(); ++i)
                inSpan.push_back(measured[i]);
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

BENCHMARK_CAPTURE(MeasuredTileAgainstItsWork, Brinefall, std::string("Brinefall"), false)
    ->Name("TileSpan/Brinefall")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(MeasuredTileAgainstItsWork, Saltmere, std::string("Saltmere"), false)
    ->Name("TileSpan/Saltmere")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(MeasuredTileAgainstItsWork, BrinefallOverlay, std::string("Brinefall"), true)
    ->Name("TileSpan/Brinefall/Overlay")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(MeasuredTileAgainstItsWork, SaltmereOverlay, std::string("Saltmere"), true)
    ->Name("TileSpan/Saltmere/Overlay")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace bench
