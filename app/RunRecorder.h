#pragma once
#include <cstdint>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/PassTimer.h"
#include "engine/gfx/GpuTimer.h"
#include "scene_benchmark/RunObserver.h"

namespace lumo::player {

// One factor the score of a 3D scene took, and why.
struct AppliedFactor {
    std::string reason;
    float factor = 1.0f;
};

// One measurement window of an image test: its batch size and when it began, in milliseconds
// since the test started.
struct ImageWindow {
    int32_t batchSize = 0;
    double startMilliseconds = 0.0;
};

// What one test of the run measured, as far as it got.
struct TestRecord {
    std::string name;  // the 3D scene, or the image test's score name
    bool imageTest = false;
    bool finished = false;  // its score is stored
    std::string qualityLevel;
    int32_t score = 0;
    Kestrum::Benchmark::RunObserver::Phase phase = Kestrum::Benchmark::RunObserver::Phase::OnScreen;
    Kestrum::Benchmark::BenchmarkProfiler::ProfilerItem item;  // 3D scenes
    std::vector<AppliedFactor> factors;
    std::vector<float> onScreenFrames;  // milliseconds
    std::vector<float> tiles;           // milliseconds
    bool gpuTimed = false;              // the device has timer queries
    std::vector<float> tileGpuTimes;    // milliseconds, of the tiles whose span was timed
    bool passTimesTaken = false;        // its passes were timed (the timers cost a little)
    std::vector<PassTimes> passTimes;   // of the same tiles as tileGpuTimes
    std::vector<ImageWindow> windows;
    std::vector<float> batchCycles;  // image tests: milliseconds from one batch's end to the next
    int32_t runs = 0;                // image tests: runs of the last window, and its length
    int64_t windowMilliseconds = 0;
    double seconds = 0.0;  // from its first phase to its score, or to the end of a cut-short run
    // The score of each round that finished, in order; the record itself is the last round's.
    std::vector<int32_t> roundScores;
    // The other processes' CPU use in cores while each round of it ran; none where unknown.
    std::vector<std::optional<double>> roundOthersCores;
    // The last mosaic or result picture, RGBA8 rows bottom-up; empty when none was kept.
    std::vector<std::uint8_t> picture;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

// The observer the player sets for a run: it keeps every test's record. Frame and tile times
// go into room reserved when a phase starts, so the measured loops allocate nothing. A test run
// again (a further round) starts its record afresh in its place and keeps the earlier scores.
class RunRecorder final : public Kestrum::Benchmark::RunObserver {
public:
    // `testFinished` hears each stored score with its record; `keepPictures` reads back the last
    // pictures; `timePasses` times each pass of the main camera's render in the tiles.
    RunRecorder(bool keepPictures, bool timePasses, std::function<void(TestRecord&)> testFinished)
        : keepPictures(keepPictures),
          timePasses(timePasses),
          testFinished(std::move(testFinished)) {}
    RunRecorder(const RunRecorder&) = delete;  // it points into its own records
    RunRecorder& operator=(const RunRecorder&) = delete;

    const std::vector<TestRecord>& Tests() const { return tests; }
    // The test running now; null before the first and after a score until the next starts.
    const TestRecord* Running() const;
    // How long the running test has been going; 0 when none runs.
    double RunningSeconds() const;
    // The run ends with the running test cut short: it keeps what it measured, unfinished.
    void CutShort();
    // `heard` is called as each phase starts, before its first frame.
    void OnPhaseStarted(std::function<void()> heard) { phaseStarted = std::move(heard); }

    void PhaseStarted(std::string_view test, Phase phase) override;
    void OnScreenFrame(float milliseconds) override;
    void TileStarting(const lumo::Camera& camera) override;
    void TileRendered(int32_t tileIndex, float milliseconds) override;
    void MosaicDrawing() override;
    void TileRender(int32_t tileIndex, const lumo::gfx::RenderTarget& render) override;
    void MosaicFinished(const lumo::gfx::RenderTarget& mosaic) override;
    void FactorApplied(std::string_view reason, float factor) override;
    void SceneScored(std::string_view scene,
                     const Kestrum::Benchmark::BenchmarkProfiler::ProfilerItem& item) override;
    void ImageWindowStarted(int32_t batchSize) override;
    void ImageBatchDone(int32_t runs, int64_t windowMilliseconds) override;
    void ImageTestScored(std::string_view test, int32_t score, int32_t runs,
                         int64_t windowMilliseconds,
                         const lumo::gfx::RenderTarget* result) override;

private:
    TestRecord& Record(std::string_view test);
    void KeepPicture(TestRecord& record, const lumo::gfx::RenderTarget& target) const;
    void Finish(TestRecord& record);
    // The GPU times the GPU is past, oldest first; with `wait`, all of them.
    void CollectGpuTimes(bool wait);

    // The running test's tiles are timed pass by pass.
    bool TimingPasses() const { return running && running->passTimesTaken && running->gpuTimed; }

    bool keepPictures;
    bool timePasses;
    std::function<void(TestRecord&)> testFinished;
    std::function<void()> phaseStarted;
    std::vector<TestRecord> tests;
    TestRecord* running = nullptr;  // into tests
    int64_t testStartNanoseconds = 0;
    int64_t lastBatchNanoseconds = 0;
    // Tiles in flight are timed by a ring of timers, read a few tiles later.
    static constexpr int GPU_TIMERS = 8;
    std::optional<std::array<gfx::GpuTimer, GPU_TIMERS>> gpuTimers;
    int64_t gpuSpansBegun = 0;
    int64_t gpuSpansCollected = 0;
    bool gpuSpanOpen = false;
    // Made at the first off-screen phase with timePasses, in place of the ring above.
    std::optional<PassTimer> passTimer;
};

}  // namespace lumo::player
