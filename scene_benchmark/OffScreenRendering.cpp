// The off-screen phase: tiles rendered back to back on the virtual clock, shrunk into a mosaic.
#include "engine/core/Application.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/Camera.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/DeterministicRun.h"
#include "scene_benchmark/GameController.h"
#include "scene_benchmark/NTime.h"
#include "scene_benchmark/RunObserver.h"

namespace Kestrum::Benchmark {

namespace {

// One 60 fps frame of virtual time per tile.
constexpr float TILE_TICK = 1.0f / 60.0f;
// Tiles render back to back until this much tile time has gone by without showing the mosaic.
constexpr float SCREEN_UPDATE_MILLISECONDS = 18.0f;
// Animations and particles are sampled at 30 fps of virtual time.
constexpr float SAMPLING_INTERVAL = 0.033f;
// The scored mosaic stays up this long before the next scene loads.
constexpr double NEXT_SCENE_DELAY_SECONDS = 1.0;

}  // namespace

lumo::Task GameController::DoOffScreenRendering() {
    co_await lumo::EndOfFrame{};
    float timeLast30Fps = 0.0f;
    int32_t tileIndex = 0;
    profiler.Reset();
    renderTimeSinceScreenUpdate = 0.0f;
    // A deterministic run shows the mosaic after every tile, so each tile has a frame of its own.
    const bool deterministic = DeterministicRun::IsOn();
    while (step == TestingStep::OffScreenRendering) {
        RunObserver::Current().TileStarting(*mainCamera);
        profiler.StartRendering();
        RenderTile(tileIndex, timeLast30Fps);
        ++tileIndex;
        bool resumed = false;
        if (deterministic || renderTimeSinceScreenUpdate > SCREEN_UPDATE_MILLISECONDS) {
            lumo::gfx::RenderTarget::MakeScreenActive();
            lumo::gfx::Renderer::DrawTexture({0.0f, 0.0f, static_cast<float>(lumo::Screen::Width()),
                                              static_cast<float>(lumo::Screen::Height())},
                                             offScreenRT->ColorTexture());
            co_await lumo::EndOfFrame{};
            renderTimeSinceScreenUpdate = 0.0f;
            resumed = true;
        }
        profiler.StopRendering();
        item.offScreenFrames += 1;
        RunObserver::Current().TileRendered(tileIndex - 1, profiler.GetRenderingTime());
        renderTimeSinceScreenUpdate += profiler.GetRenderingTime();
        // The phase ends only at a screen update.
        const bool over = deterministic ? tileIndex >= DeterministicRun::tiles
                                        : profiler.GetElapsedTime() > OFF_SCREEN_RENDERING_DURATION;
        if (resumed && over) step = TestingStep::OffScreenFinished;
    }
    RunObserver::Current().MosaicFinished(*offScreenRT);
    offScreenRT->Release();
    SetCamera();
    // Unscored, and at once: on a stepped clock, a second's wait is 60 frames of full renders.
    if (deterministic) {
        StartTask(LoadScene(0.0));
        co_return;
    }
    item.offScreenDuration = static_cast<int32_t>(profiler.GetElapsedTime());
    const int32_t score = Evaluate();
    co_await lumo::EndOfFrame{};
    SaveScore(score);
    BenchmarkProfiler::Items()[sceneName] = item;
    RunObserver::Current().SceneScored(sceneName, item);
    const bool saltmereRuns = (SceneSettings::LoadType & SceneSettings::LOADTYPE_SALTMERE) != 0;
    const std::string_view lastScene =
        saltmereRuns ? SceneSettings::SCENE_SALTMERE : SceneSettings::SCENE_BRINEFALL;
    if (sceneName == lastScene) RunFinish();
    StartTask(LoadScene(NEXT_SCENE_DELAY_SECONDS));
    co_await lumo::NextFrame{};
}

void GameController::RenderTile(int32_t tileIndex, float& timeLast30Fps) {
    mainCameraPlanes = mainCamera->CalculateFrustum();
    DoMethods(scripts, lumo::Hook::FixedUpdate);
    DoMethods(scripts, lumo::Hook::Update);
    if (NTime::time() - timeLast30Fps > SAMPLING_INTERVAL) {
        DoAnimation();
        DoParticles(particles);
        timeLast30Fps = NTime::time();
    }
    DoMethods(scripts, lumo::Hook::LateUpdate);
    CollectCameraBehaviours();
    DoMethods(cameraBehaviours, lumo::Hook::OnPreCull);
    DoMethods(cameraBehaviours, lumo::Hook::OnPreRender);
    mainCamera->Render();
    DoMethods(cameraBehaviours, lumo::Hook::OnPostRender);
    NTime::ManualTick(TILE_TICK);

    RunObserver::Current().MosaicDrawing();
    offScreenRT->MakeActive();
    if (tileIndex == 0) offScreenRT->Clear(true, true, {0.0f, 0.0f, 0.0f, 1.0f});
    const int32_t column = tileIndex % TILES_PER_ROW;
    const int32_t row = (tileIndex / TILES_PER_ROW) % TILES_PER_COL;
    lumo::gfx::Renderer::DrawTexture({static_cast<float>(column) * tileWidth,
                                      static_cast<float>(row) * tileHeight, tileWidth, tileHeight},
                                     targetRT->ColorTexture());
    RunObserver::Current().TileRender(tileIndex, *targetRT);
    targetRT->Discard(true, true);
    lumo::gfx::RenderTarget::MakeScreenActive();
}

}  // namespace Kestrum::Benchmark
