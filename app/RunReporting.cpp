#include "app/RunReporting.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "app/FinalTable.h"
#include "app/HtmlReport.h"
#include "app/PassSummary.h"
#include "engine/core/Log.h"
#include "run/SceneSettings.h"

namespace lumo::player {
namespace {

// The status line is rebuilt this often, not every frame.
constexpr double PROGRESS_INTERVAL_SECONDS = 0.25;
// Half a second tells a busy machine from a quiet one and delays the run little.
constexpr double MACHINE_SAMPLE_SECONDS = 0.5;

}  // namespace

RunReporting::RunReporting(const PlayerOptions& options, const std::string& dataDirectory,
                           std::string programVersion, RunDevice device, RunLog& log)
    : log(log),
      resultsPath(options.resultsPath.empty() ? dataDirectory + "/results.json"
                                              : options.resultsPath),
      reportDir(options.reportDir),
      rounds(options.repeat),
      description{.programVersion = std::move(programVersion),
                  .commandLine = options.commandLine,
                  .endReason = "the run is going on",
                  .machineLoad = {},
                  .passTimes = options.passTimes},
      device(std::move(device)),
      recorder(!options.reportDir.empty(), options.passTimes, [this](TestRecord& finished) {
          // The score is stored: outside every measured span.
          finished.roundOthersCores.push_back(machine.Sample());
          // A killed run keeps what it finished; a failed write must not end the run.
          try {
              WriteResults();
          } catch (const std::exception& error) {
              Log::Error(std::string("lumo3d: ") + error.what());
          }
      }) {
    if (!options.quiet) progress.emplace(stderr, isatty(fileno(stderr)) == 1);
    if (progress) log.KeepAbove(&*progress);
    Kestrum::Benchmark::RunObserver::Set(&recorder);
}

RunReporting::~RunReporting() {
    Kestrum::Benchmark::RunObserver::Set(nullptr);
    log.KeepAbove(nullptr);
}

void RunReporting::MeasureMachineBefore() { machine.MeasureBefore(MACHINE_SAMPLE_SECONDS); }

void RunReporting::WriteResults() {
    description.machineLoad = machine.Load();
    WriteResultsFile(resultsPath, description, device, recorder.Tests());
}

void RunReporting::Frame(double elapsedSeconds, std::string_view activeScene, int round) {
    if (activeScene != sampledScene) {
        // A scene has just loaded: its measured spans are still to come.
        sampledScene = activeScene;
        machine.Sample();
    }
    if (!progress || elapsedSeconds - lastShownSeconds < PROGRESS_INTERVAL_SECONDS) return;
    lastShownSeconds = elapsedSeconds;
    progress->Show(elapsedSeconds, ProgressText(elapsedSeconds, activeScene,
                                                Kestrum::Benchmark::SceneSettings::LoadType,
                                                recorder, round, rounds));
}

void RunReporting::End(const std::string& endReason) {
    if (progress) progress->End();
    description.complete = endReason.empty();
    description.endReason = endReason;
    machine.Sample();
    WriteResults();
    if (!reportDir.empty()) WriteHtmlReport(reportDir, description, device, recorder.Tests());
    // Standard output is the result: the table, then where the run's files are.
    if (!recorder.Tests().empty()) {
        std::fputs(FinalTable(recorder.Tests(), device).c_str(), stdout);
        const std::string busy =
            BusyMachineLine(description.machineLoad, device.measuredOn.graphicsDeviceName);
        if (!busy.empty()) std::printf("%s\n", busy.c_str());
        if (description.passTimes) std::printf("%s\n", PassTimesLine(recorder.Tests()).c_str());
    }
    std::printf("results: %s\n", resultsPath.c_str());
    if (!reportDir.empty()) std::printf("report: %s/index.html\n", reportDir.c_str());
    if (!log.Path().empty()) std::printf("log: %s\n", log.Path().c_str());
    std::fflush(stdout);
}

}  // namespace lumo::player
