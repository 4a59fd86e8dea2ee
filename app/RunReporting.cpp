/*
 * Ties the recorder, the machine's load, the progress line and the run's outputs together. The
 * constructor registers the recorder as the run's observer; from then on each stored score samples
 * the load and rewrites the results file, while Frame and PhaseStarted keep the progress line
 * current. End closes the run in a fixed order: progress line, running test, results file,
 * history, report, then the summary on standard output. The description, the device and the
 * recorder's tests are the common input of the results, the history and the report.
 */
#include "app/RunReporting.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>

#include "app/FinalTable.h"
#include "app/HtmlReport.h"
#include "app/PassSummary.h"
#include "app/history/RunHistory.h"
#include "app/Timestamp.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "run/SceneSettings.h"

namespace lumo::player {
namespace {

// The status line is rebuilt this often, not every frame.
constexpr double PROGRESS_INTERVAL_SECONDS = 0.25;
// Half a second tells a busy machine from a quiet one and delays the run little.
constexpr double MACHINE_SAMPLE_SECONDS = 0.5;
// The report's trend of a test reaches this many runs back.
constexpr int TREND_RUNS = 30;

}  // namespace

// Pictures are kept only when there is a report folder to show them. The recorder's callback
// captures `this`, so the object must stay where it is, and the observer is registered last, once
// the callbacks and the progress line are in place.
RunReporting::RunReporting(const PlayerOptions& options, const std::string& dataDirectory,
                           std::string programVersion, RunDevice device, RunLog& log)
    : log(log),
      resultsPath(options.resultsPath.empty() ? dataDirectory + "/results.json"
                                              : options.resultsPath),
      reportDir(options.reportDir),
      historyPath(HistoryPath(dataDirectory)),
      scope{Kestrum::Benchmark::SceneSettings::LoadType, options.scene, options.repeat},
      description{.programVersion = std::move(programVersion),
                  .commandLine = options.commandLine,
                  .endReason = "the run is going on",
                  .machineLoad = {},
                  .passTimes = options.passTimes,
                  .startedAt = UtcTimestamp(std::chrono::system_clock::now())},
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
    recorder.OnPhaseStarted([this] { PhaseStarted(); });
    if (!options.quiet) progress.emplace(stderr, isatty(fileno(stderr)) == 1);
    if (progress) log.KeepAbove(&*progress);
    Kestrum::Benchmark::RunObserver::Set(&recorder);
}

// Both pointers lead to members of this object, so they are withdrawn before the members are
// destroyed.
RunReporting::~RunReporting() {
    Kestrum::Benchmark::RunObserver::Set(nullptr);
    log.KeepAbove(nullptr);
}

void RunReporting::MeasureMachineBefore() { machine.MeasureBefore(MACHINE_SAMPLE_SECONDS); }

// Copies the load afresh on each call, so a file written after a test holds the load known by
// then.
void RunReporting::WriteResults() {
    description.machineLoad = machine.Load();
    WriteResultsFile(resultsPath, description, device, recorder.Tests());
}

void RunReporting::Frame(double elapsedSeconds, const SceneManager& scenes, int round) {
    // Kept for PhaseStarted, which is called without a time of its own.
    lastElapsedSeconds = elapsedSeconds;
    scope.loadType = Kestrum::Benchmark::SceneSettings::LoadType;  // the host may change it
    position.round = round;
    position.loadingScene = scenes.LoadingSceneName();
    if (scenes.ActiveSceneName() != position.activeScene) {
        // A scene has just loaded: its measured spans are still to come.
        position.activeScene = scenes.ActiveSceneName();
        machine.Sample();
    }
    // The scene tracking above runs even without a progress line. lastShownSeconds starts at -1,
    // so a first frame at 0 s is shown at once; after one shown at 10 s, the next waits until
    // 10.25 s.
    if (!progress || elapsedSeconds - lastShownSeconds < PROGRESS_INTERVAL_SECONDS) return;
    lastShownSeconds = elapsedSeconds;
    progress->Show(elapsedSeconds, ProgressText(elapsedSeconds, position, scope, recorder, false));
}

// Ignores the interval and leaves lastShownSeconds alone, so the regular refresh keeps its own
// pace. The position and time shown are those of the last frame.
void RunReporting::PhaseStarted() {
    if (progress)
        progress->ShowNow(lastElapsedSeconds,
                          ProgressText(lastElapsedSeconds, position, scope, recorder, true));
}

// The run is recorded first, since its id is needed to ask for each test's trend. Exceptions end
// here as a warning and as the `unavailable` text; if the database cannot be opened, runId stays
// empty and End prints no history line.
ReportHistory RunReporting::RecordHistory(const std::string& resultsText) {
    ReportHistory history;
    try {
        RunHistory runs(historyPath, SqliteDatabase::Access::ReadWrite);
        history.runId = runs.Record(description, device, recorder.Tests(), resultsText);
        for (const TestRecord& test : recorder.Tests())
            history.trends.push_back(
                {test.name, runs.Trend(*history.runId, test.name, TREND_RUNS)});
    } catch (const std::exception& error) {
        Log::Error(std::string("lumo3d: warning: the run is not recorded in the history: ") +
                   error.what());
        history.unavailable = error.what();
    }
    return history;
}

// An empty reason means the run is complete. The progress line ends before anything is printed,
// and CutShort settles a test still running so that the outputs below see its final state.
void RunReporting::End(const std::string& endReason) {
    if (progress) progress->End();
    recorder.CutShort();
    description.complete = endReason.empty();
    description.endReason = endReason;
    // Taken before WriteResults, which copies the load into the description. No round has finished
    // here, so the value returned is not kept with one.
    machine.Sample();
    WriteResults();
    // The same text goes into the history and feeds the comparison, so both describe this very
    // run.
    const std::string resultsText = ResultsText(description, device, recorder.Tests());
    // A validation pass measures nothing.
    const ReportHistory history =
        description.validation ? ReportHistory{} : RecordHistory(resultsText);
    if (!reportDir.empty())
        WriteHtmlReport(reportDir, description, device, recorder.Tests(), history);
    // Standard output is the result: the table, then where the run's files are.
    if (!recorder.Tests().empty()) {
        std::fputs(FinalTable(recorder.Tests(), device).c_str(), stdout);
        const std::string busy =
            BusyMachineLine(description.machineLoad, device.measuredOn.graphicsDeviceName);
        if (!busy.empty()) std::printf("%s\n", busy.c_str());
        if (description.passTimes) std::printf("%s\n", PassTimesLine(recorder.Tests()).c_str());
        if (comparison)
            std::fputs(ComparisonTable(ComparedTests(resultsText), *comparison).c_str(), stdout);
    }
    std::printf("results: %s\n", resultsPath.c_str());
    if (!reportDir.empty()) std::printf("report: %s/index.html\n", reportDir.c_str());
    if (history.runId)
        std::printf("history: run %lld in %s\n", static_cast<long long>(*history.runId),
                    historyPath.c_str());
    if (!log.Path().empty()) std::printf("log: %s\n", log.Path().c_str());
    // Pushes out what is still buffered, as standard output to a file or pipe is not written line
    // by line.
    std::fflush(stdout);
}

}  // namespace lumo::player
