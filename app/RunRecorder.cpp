/*
 * Builds one TestRecord per test name out of the benchmark's callbacks. PhaseStarted opens the
 * record through Record and reserves its room; the frame, tile and batch callbacks append to it
 * through `running`; SceneScored or ImageTestScored adds the score and hands it to Finish, which
 * clears `running` and reports it. Callbacks that arrive while `running` is null leave no trace,
 * except those that open a record themselves. GPU times come from either the pass timer or a ring
 * of timers, chosen at the off-screen phase.
 */
#include "app/RunRecorder.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Quality.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"

namespace lumo::player {
namespace {

// Room for a phase's times: 25 s at 60 fps on screen, and far more tiles than a fast GPU
// renders in 15 s.
constexpr std::size_t RESERVED_TIMES = 1 << 16;

double MillisecondsSince(int64_t startNanoseconds) {
    return static_cast<double>(Clocks::MonotonicNanoseconds() - startNanoseconds) / 1e6;
}

}  // namespace

const TestRecord* RunRecorder::Running() const { return running; }

double RunRecorder::RunningSeconds() const {
    return Running() ? MillisecondsSince(testStartNanoseconds) / 1000.0 : 0.0;
}

// TimingPasses and RunningSeconds both read `running`, so it is cleared last. The cut-short round
// adds nothing to roundScores, and `finished` stays false.
void RunRecorder::CutShort() {
    if (!running) return;
    if (TimingPasses()) RenderPassObserver::Set(nullptr);
    running->seconds = RunningSeconds();
    running = nullptr;
}

// While the same test runs, its phases and its score share one record and one start time.
// Otherwise the test starts over: a new name appends to `tests`, which may move the records, so
// `running` is set again before anyone uses it.
TestRecord& RunRecorder::Record(std::string_view test) {
    if (running && running->name == test) return *running;
    auto earlier = std::find_if(tests.begin(), tests.end(),
                                [test](const TestRecord& record) { return record.name == test; });
    TestRecord& record = earlier == tests.end() ? tests.emplace_back() : *earlier;
    // The old record is moved aside so that only the two per-round lists survive the reset; for a
    // new name they are empty.
    TestRecord earlierRounds = std::move(record);
    record = TestRecord{};
    record.name = std::string(test);
    record.roundScores = std::move(earlierRounds.roundScores);
    record.roundOthersCores = std::move(earlierRounds.roundOthersCores);
    running = &record;
    testStartNanoseconds = Clocks::MonotonicNanoseconds();
    const int level = QualitySettings::GetQualityLevel();
    // An index outside the list of names leaves qualityLevel empty.
    if (level >= 0 && level < static_cast<int>(QualitySettings::Names().size()))
        record.qualityLevel = QualitySettings::Names()[level];
    return record;
}

void RunRecorder::PhaseStarted(std::string_view test, Phase phase) {
    TestRecord& record = Record(test);
    record.phase = phase;
    record.imageTest = phase == Phase::ImageTest;
    if (phase == Phase::OnScreen) record.onScreenFrames.reserve(RESERVED_TIMES);
    if (phase == Phase::OffScreen) {
        record.tiles.reserve(RESERVED_TIMES);
        record.tileGpuTimes.reserve(RESERVED_TIMES);
        if (timePasses) {
            if (!passTimer) passTimer.emplace(RESERVED_TIMES);
            record.passTimesTaken = true;
            record.gpuTimed = passTimer->Available();
            passTimer->Start(record.passTimes, record.tileGpuTimes);
            // Registered only when timer queries exist. MosaicFinished or CutShort takes the
            // observer off again.
            if (record.gpuTimed) RenderPassObserver::Set(&*passTimer);
        } else {
            if (!gpuTimers) gpuTimers.emplace();
            record.gpuTimed = gpuTimers->front().Available();
            gpuSpansBegun = gpuSpansCollected = 0;
        }
    }
    if (phase == Phase::ImageTest) {
        record.windows.reserve(64);
        record.batchCycles.reserve(RESERVED_TIMES);
        // The first batch's cycle counts from the start of the phase, as no batch has ended before
        // it.
        lastBatchNanoseconds = Clocks::MonotonicNanoseconds();
    }
    // Called last, so that the listener already finds the new phase in the record.
    if (phaseStarted) phaseStarted();
}

// Frames beyond the reserved room are dropped, because growing the vector would allocate inside
// the measured loop.
void RunRecorder::OnScreenFrame(float milliseconds) {
    if (running && running->onScreenFrames.size() < RESERVED_TIMES)
        running->onScreenFrames.push_back(milliseconds);
}

void RunRecorder::TileStarting(const lumo::Camera& camera) {
    if (TimingPasses()) passTimer->TileStarting(camera);
    if (!running || !running->gpuTimed || running->passTimesTaken) return;
    // With 8 spans begun and none collected, a ninth would reuse timer 0 before its result was
    // read. That tile goes without a GPU time, so tileGpuTimes can be shorter than tiles.
    if (gpuSpansBegun - gpuSpansCollected == GPU_TIMERS) return;  // the GPU is far behind
    (*gpuTimers)[gpuSpansBegun % GPU_TIMERS].Begin();
    gpuSpanOpen = true;
}

void RunRecorder::TileRendered(int32_t, float milliseconds) {
    if (!running) return;
    // Closes a span only if TileStarting opened one. The count goes up here and not at Begin, so
    // both calls pick the same timer.
    if (gpuSpanOpen) {
        (*gpuTimers)[gpuSpansBegun % GPU_TIMERS].End();
        ++gpuSpansBegun;
        gpuSpanOpen = false;
    }
    if (TimingPasses()) {
        passTimer->TileEnded();
        passTimer->Collect(false);
    }
    CollectGpuTimes(false);
    if (running->tiles.size() < RESERVED_TIMES) running->tiles.push_back(milliseconds);
}

void RunRecorder::MosaicDrawing() {
    if (TimingPasses()) passTimer->MosaicDrawing();
}

void RunRecorder::TileRender(int32_t, const lumo::gfx::RenderTarget&) {
    if (TimingPasses()) passTimer->MosaicDrawn();
}

// Needs a running test. Where no span was begun the two counts are equal, and gpuTimers, which may
// be empty, is not touched.
void RunRecorder::CollectGpuTimes(bool wait) {
    std::vector<float>& times = running->tileGpuTimes;
    while (gpuSpansCollected < gpuSpansBegun) {
        const gfx::GpuTimer& timer = (*gpuTimers)[gpuSpansCollected % GPU_TIMERS];
        if (!wait && !timer.ResultReady()) return;
        const double seconds = timer.Seconds();
        // A negative time is left out, but its span still counts as collected, which frees the
        // timer for a later tile.
        if (seconds >= 0.0 && times.size() < RESERVED_TIMES)
            times.push_back(static_cast<float>(seconds * 1000.0));
        ++gpuSpansCollected;
    }
}

void RunRecorder::KeepPicture(TestRecord& record, const lumo::gfx::RenderTarget& target) const {
    if (!keepPictures || !target.IsCreated()) return;
    record.pictureWidth = target.Width();
    record.pictureHeight = target.Height();
    record.picture.resize(static_cast<std::size_t>(target.Width()) * target.Height() * 4);
    lumo::gfx::ReadPixels(target, record.picture);
}

// Drains the outstanding GPU times and takes the observer off before the picture is read back.
void RunRecorder::MosaicFinished(const lumo::gfx::RenderTarget& mosaic) {
    if (!running) return;
    if (TimingPasses()) {
        passTimer->Collect(true);
        RenderPassObserver::Set(nullptr);
    }
    CollectGpuTimes(true);
    KeepPicture(*running, mosaic);
}

void RunRecorder::FactorApplied(std::string_view reason, float factor) {
    if (running) running->factors.push_back({std::string(reason), factor});
}

// `running` is null by the time testFinished is called, so the callback must use the record it is
// given.
void RunRecorder::Finish(TestRecord& record) {
    record.seconds = MillisecondsSince(testStartNanoseconds) / 1000.0;
    record.finished = true;
    record.roundScores.push_back(record.score);
    running = nullptr;
    if (testFinished) testFinished(record);
}

void RunRecorder::SceneScored(std::string_view scene,
                              const Kestrum::Benchmark::BenchmarkProfiler::ProfilerItem& item) {
    TestRecord& record = Record(scene);
    record.item = item;
    record.score = item.score;
    Finish(record);
}

void RunRecorder::ImageWindowStarted(int32_t batchSize) {
    if (running && running->windows.size() < running->windows.capacity())
        running->windows.push_back({batchSize, MillisecondsSince(testStartNanoseconds)});
}

// Cycles run from one batch's end to the next: ends 2,500,000 ns apart give 2.5 ms. The run count
// and window length are overwritten each time, so the latest batch's values stay.
void RunRecorder::ImageBatchDone(int32_t runs, int64_t windowMilliseconds) {
    if (!running) return;
    const int64_t now = Clocks::MonotonicNanoseconds();
    if (running->batchCycles.size() < RESERVED_TIMES)
        running->batchCycles.push_back(static_cast<float>(now - lastBatchNanoseconds) / 1e6f);
    lastBatchNanoseconds = now;
    running->runs = runs;
    running->windowMilliseconds = windowMilliseconds;
}

void RunRecorder::ImageTestScored(std::string_view test, int32_t score, int32_t runs,
                                  int64_t windowMilliseconds,
                                  const lumo::gfx::RenderTarget* result) {
    TestRecord& record = Record(test);
    record.imageTest = true;
    record.score = score;
    record.runs = runs;
    record.windowMilliseconds = windowMilliseconds;
    if (result) KeepPicture(record, *result);
    Finish(record);
}

}  // namespace lumo::player
