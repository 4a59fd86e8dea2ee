#pragma once
#include <cstdint>
#include <string_view>

#include "scene_benchmark/BenchmarkProfiler.h"

namespace lumo {
class Camera;
}  // namespace lumo

namespace lumo::gfx {
class RenderTarget;
}  // namespace lumo::gfx

namespace Kestrum::Benchmark {

// What a run looks like from outside, as the controllers go through it: the player listens to
// report progress and results. Every call is a no-op unless an observer is set; none of them
// changes what the controllers do, and the frame and tile calls must not allocate.
class RunObserver {
public:
    enum class Phase { OnScreen, OffScreen, ImageTest };

    virtual ~RunObserver() = default;

    // `test` is the 3D scene's name, or the image test's score name ("fishEyeScore").
    virtual void PhaseStarted(std::string_view /*test*/, Phase /*phase*/) {}
    // An averaged on-screen frame, by the controller's stopwatch.
    virtual void OnScreenFrame(float /*milliseconds*/) {}
    // Around each tile: from before its stepping to after its screen update, if any. `camera`
    // renders the tile (the main camera, disabled meanwhile).
    virtual void TileStarting(const lumo::Camera& /*camera*/) {}
    virtual void TileRendered(int32_t /*tileIndex*/, float /*milliseconds*/) {}
    // Before the main camera's render of a tile is drawn into the mosaic.
    virtual void MosaicDrawing() {}
    // The main camera's 1920x1080 render of a tile, drawn into the mosaic, before it is
    // discarded.
    virtual void TileRender(int32_t /*tileIndex*/, const lumo::gfx::RenderTarget& /*render*/) {}
    // The last mosaic, before its target is released.
    virtual void MosaicFinished(const lumo::gfx::RenderTarget& /*mosaic*/) {}
    // Each factor the score took, in the order it applied.
    virtual void FactorApplied(std::string_view /*reason*/, float /*factor*/) {}
    // The record as the registry keeps it, after the score was stored.
    virtual void SceneScored(std::string_view /*scene*/,
                             const BenchmarkProfiler::ProfilerItem& /*item*/) {}

    // The image test's measurement window (re)started with runs of this many per batch.
    virtual void ImageWindowStarted(int32_t /*batchSize*/) {}
    // A batch completed: runs and milliseconds of the window so far.
    virtual void ImageBatchDone(int32_t /*runs*/, int64_t /*windowMilliseconds*/) {}
    // The image test's stored score; `result` holds its last picture (null when none).
    virtual void ImageTestScored(std::string_view /*test*/, int32_t /*score*/, int32_t /*runs*/,
                                 int64_t /*windowMilliseconds*/,
                                 const lumo::gfx::RenderTarget* /*result*/) {}

    // The observer of the run: a no-op one unless set. Null goes back to it.
    static RunObserver& Current();
    static void Set(RunObserver* observer);
};

}  // namespace Kestrum::Benchmark
