#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../run/RunFixture.h"
#include "app/RunLog.h"
#include "app/RunReporting.h"
#include "engine/core/Clock.h"
#include "engine/gfx/DeviceInfo.h"
#include "scene_benchmark/RunObserver.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace lumo::test {
namespace {

using Kestrum::Benchmark::BenchmarkProfiler;
using Kestrum::Benchmark::RunObserver;

constexpr int64_t SECOND = 1'000'000'000;

// The player's reporting over an engine on the stepped clock, its lines captured. The off-screen
// phase takes GPU timers, hence GL.
class RunReportingGLTest : public GLFixture {
protected:
    RunReportingGLTest() {
        Clocks::SetMonotonicSource([this] { return now; });
        // Before the reporting asks whether stderr is a terminal: plain lines.
        ::testing::internal::CaptureStderr();
        log.emplace(data.File("lumo3d.log"), stderr);
        reporting.emplace(player::PlayerOptions{}, data.path.string(), "test",
                          player::RunDevice{gfx::GetDeviceInfo(), std::nullopt}, *log);
    }
    ~RunReportingGLTest() override {
        reporting.reset();
        log.reset();
        Clocks::ResetToReal();
    }

    // What came before " | N s elapsed" in each progress line.
    static std::vector<std::string> Labels(const std::string& output) {
        std::vector<std::string> labels;
        std::istringstream lines(output);
        const std::string prefix = "lumo3d: progress: ";
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(prefix))
                labels.push_back(line.substr(prefix.size(), line.find(" | ") - prefix.size()));
        return labels;
    }

    // The player's loop after a frame, a second later than the last: a line is due.
    void Report() {
        elapsed += 1.0;
        now += SECOND;
        reporting->Frame(elapsed, world.engine->Scenes(), 1);
    }
    void Frame() {
        world.RunFrames(1);
        Report();
    }
    void Load(const char* scene) { world.engine->Scenes().LoadSceneAsync(scene); }

    TemporaryDirectory data;
    TestEngine world;
    int64_t now = 0;
    double elapsed = 0.0;
    std::optional<player::RunLog> log;
    std::optional<player::RunReporting> reporting;
};

// From the welcome screen to the results: the progress names the scene that is up or loading
// and what it does, and a phase that starts inside a frame says so at once, before the work
// that may take seconds (the first frame's shaders, the first tile).
TEST_F(RunReportingGLTest, TheProgressSaysWhatTheRunIsDoingAtEachStep) {
    for (const char* scene : {"Welcome", "LoadingSaltmere", "PhysX", "Results"})
        world.engine->Scenes().Register(scene,
                                        [](SceneContent& content) { content.Step([](Scene&) {}); });
    world.engine->Scenes().Register("Saltmere", [](SceneContent& content) {
        for (int i = 0; i < 3; ++i) content.Step([](Scene&) {});
    });
    RunObserver& run = RunObserver::Current();
    BenchmarkProfiler::ProfilerItem saltmere;
    saltmere.score = 4050;
    struct Step {
        std::function<void()> act;
        std::vector<std::string> says;
    };
    const Step steps[] = {
        {[&] { Load("Welcome"), Report(); }, {"Welcome: loading"}},
        {[&] { Frame(); }, {"Welcome: waiting for Start"}},
        {[&] { Load("LoadingSaltmere"), Report(); }, {"LoadingSaltmere: loading"}},
        {[&] { world.RunFrames(1), Load("Saltmere"), Report(); }, {"LoadingSaltmere: loading"}},
        {[&] { world.RunFrames(2), Frame(); }, {"Saltmere: preparing"}},
        {[&] { run.PhaseStarted("Saltmere", RunObserver::Phase::OnScreen), Frame(); },
         {"Saltmere: on-screen flight, first frame: compiling shaders",
          "Saltmere: on-screen flight"}},
        {[&] {
             run.PhaseStarted("Saltmere", RunObserver::Phase::OffScreen);
             for (int32_t tile = 0; tile < 3; ++tile) run.TileRendered(tile, 250.0f);
             Frame();
         },
         {"Saltmere: off-screen tiles: starting", "Saltmere: off-screen tiles 3"}},
        {[&] { run.SceneScored("Saltmere", saltmere), Frame(); }, {"Saltmere: scored 4050"}},
        {[&] { Load("PhysX"), Report(); }, {"image tests: loading"}},
        {[&] { Frame(); }, {"image tests: preparing"}},
        {[&] {
             run.PhaseStarted("blurScore", RunObserver::Phase::ImageTest);
             run.ImageBatchDone(60, 2000);
             Frame();
         },
         {"image tests: Image Blur (blurScore): starting",
          "image tests: Image Blur (blurScore), 30 runs/s"}},
        {[&] { run.ImageTestScored("blurScore", 19400, 60, 2000, nullptr), Frame(); },
         {"image tests: Image Blur (blurScore) scored 19400"}},
        {[&] { Load("Results"), Frame(); }, {"Results: showing results"}},
    };
    std::vector<std::string> expected;
    for (const Step& step : steps) {
        step.act();
        expected.insert(expected.end(), step.says.begin(), step.says.end());
    }
    EXPECT_EQ(Labels(::testing::internal::GetCapturedStderr()), expected);
}

// A run cut short in a scene's tiles (a timeout, say) keeps the tiles and the time measured so
// far: the table and the results file show them for the unfinished test.
TEST_F(RunReportingGLTest, ACutShortTestKeepsWhatItMeasured) {
    RunObserver& run = RunObserver::Current();
    run.PhaseStarted("Brinefall", RunObserver::Phase::OnScreen);
    now += 30 * SECOND;
    run.PhaseStarted("Brinefall", RunObserver::Phase::OffScreen);
    for (int32_t tile = 0; tile < 4; ++tile) run.TileRendered(tile, 250.0f);
    now += SECOND;
    ::testing::internal::CaptureStdout();
    reporting->End("the run did not end within the timeout");
    const std::string table = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(table.find("Brinefall  unfinished  4.0 fps  4 tiles  1.0 s     -\n"),
              std::string::npos)
        << table;

    const nlohmann::json results = nlohmann::json::parse(ReadText(data.File("results.json")));
    EXPECT_EQ(results["complete"], false);
    EXPECT_EQ(results["endReason"], "the run did not end within the timeout");
    const nlohmann::json& test = results["tests"][0];
    EXPECT_EQ(test["finished"], false);
    EXPECT_DOUBLE_EQ(test["seconds"].get<double>(), 31.0);
    EXPECT_EQ(test["measuredSoFar"], nlohmann::json::parse(R"({"phase": "off-screen tiles",
        "unit": "tiles", "count": 4, "milliseconds": 1000.0, "perSecond": 4.0})"));
    EXPECT_EQ(test["tileTimes"]["count"], 4);
}

}  // namespace
}  // namespace lumo::test
