// What the Brinefall level's MSAA costs an off-screen tile: the main camera with its effects,
// where the flight ends and the tiles stay, rendered into a 1920x1080 target in turns with the
// level's samples and single-sampled, so that both see the same load on a shared machine. Each
// tile is waited for on the GPU.
//   sampled_ms, single_ms   mean wall time of a tile
//   sampled_vs_single       the median over iterations of one pair's ratio, so that a burst of
//                           load elsewhere skews one pair and not the figure
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "engine/anim/CameraPath.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "run/SceneSettings.h"
#include "scenes/QualityLevels.h"
#include "scenes/Scenes.h"

namespace bench {
namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

// The Brinefall level as it is (first) and without samples (second).
bool InstallBrinefallLevels() {
    scenes::InstallQualityLevels();
    const auto& levels = lumo::QualitySettings::Levels();
    const auto brinefall = std::find_if(levels.begin(), levels.end(), [](const auto& level) {
        return level.name == Kestrum::Benchmark::SceneSettings::QUALITY_BRINEFALL;
    });
    if (brinefall == levels.end()) return false;
    lumo::QualityLevel single = *brinefall;
    single.name += " single-sampled";
    single.settings.antiAliasing = 0;
    lumo::QualitySettings::SetLevels({*brinefall, single});
    return true;
}

void BrinefallTileSamples(benchmark::State& state) {
    auto context =
        lumo::gfx::GraphicsContext::Create({.headless = true, .width = 64, .height = 64});
    lumo::Application::ResetForTests();
    if (!InstallBrinefallLevels()) {
        state.SkipWithError("no Brinefall quality level");
        return;
    }
    {
        lumo::SteppedClock clock(1.0 / 60.0);
        lumo::Engine engine(clock);
        scenes::RegisterAll(engine.Scenes());
        engine.Scenes().LoadSceneAsync("Brinefall");
        for (int frame = 0; frame < 20; ++frame) engine.Frame();  // loaded, started
        lumo::Camera* camera = lumo::Camera::Main();
        auto* flight = camera ? camera->GetGameObject().GetComponent<lumo::CameraPath>() : nullptr;
        if (!flight) {
            state.SkipWithError("Brinefall has no main camera on a flight");
            return;
        }
        camera->GetTransform().SetPosition(flight->PositionAt(flight->duration));
        camera->GetTransform().SetRotation(flight->RotationAt(flight->duration));
        lumo::gfx::RenderTarget target(
            {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "tile"});
        camera->targetTexture = &target;
        const auto tile = [&](int level) {
            lumo::QualitySettings::SetQualityLevel(level);
            const double start = WallSeconds();
            camera->Render();
            lumo::gfx::Finish();
            return WallSeconds() - start;
        };
        for (int level : {0, 1, 0, 1}) tile(level);  // programs, pooled pictures

        double sampled = 0.0, single = 0.0;
        std::vector<double> ratios;
        for (auto _ : state) {
            const double withSamples = tile(0);
            const double without = tile(1);
            sampled += withSamples;
            single += without;
            ratios.push_back(withSamples / without);
        }
        camera->targetTexture = nullptr;
        const auto tiles = static_cast<double>(state.iterations());
        state.counters["sampled_ms"] = sampled / tiles * 1e3;
        state.counters["single_ms"] = single / tiles * 1e3;
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["sampled_vs_single"] = ratios[ratios.size() / 2];
        state.SetLabel(std::to_string(lumo::QualitySettings::Levels()[0].settings.antiAliasing) +
                       "x MSAA");
    }
    lumo::QualitySettings::ResetForTests();
}
BENCHMARK(BrinefallTileSamples)
    ->Name("Tile/Brinefall/MSAA")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace bench
