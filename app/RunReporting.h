#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/MachineLoad.h"
#include "app/Progress.h"
#include "app/history/RunComparison.h"
#include "app/ResultsFile.h"
#include "app/RunDevice.h"
#include "app/RunLog.h"
#include "app/RunRecorder.h"
#include "app/history/TrendPlot.h"

namespace lumo {
class SceneManager;
}

namespace lumo::player {

// The run as its user sees it: the progress while it runs, the results file after each test and
// at the end, the report folder and the final table with where the run's files are. Observes the
// run while it exists; log lines go above its live progress line.
class RunReporting {
public:
    RunReporting(const PlayerOptions& options, const std::string& dataDirectory,
                 std::string programVersion, RunDevice device, RunLog& log);
    ~RunReporting();
    RunReporting(const RunReporting&) = delete;
    RunReporting& operator=(const RunReporting&) = delete;

    // Samples the machine's load for a moment: call before the first test.
    void MeasureMachineBefore();
    // Once a frame: refreshes the progress now and then, and samples the machine's load at
    // scene changes. `round` counts from 1.
    void Frame(double elapsedSeconds, const SceneManager& scenes, int round);
    // Writes the results (complete when `endReason` is empty), the report and the table.
    void End(const std::string& endReason);
    // The verdict of a validation pass, for the results and the report.
    void SetValidation(ValidationResult result) { description.validation = std::move(result); }
    // After the table, the run beside this one (`--compare`).
    void CompareWith(ComparisonBase base) { comparison = std::move(base); }

    const std::string& ResultsPath() const { return resultsPath; }
    const std::vector<TestRecord>& Tests() const { return recorder.Tests(); }
    const RunRecorder& Recorder() const { return recorder; }
    const RunDevice& Device() const { return device; }

private:
    void WriteResults();
    // Adds the run to the history; a history that cannot take it is warned of, and the run
    // goes on.
    ReportHistory RecordHistory(const std::string& resultsText);
    // A phase starts inside a frame, before work that may take seconds: the line goes out now.
    void PhaseStarted();

    RunLog& log;
    std::string resultsPath;
    std::string reportDir;
    std::string historyPath;
    ProgressScope scope;
    RunPosition position;  // as of the last frame
    double lastElapsedSeconds = 0.0;
    RunDescription description;
    RunDevice device;
    RunRecorder recorder;
    MachineLoadMonitor machine;
    std::optional<Progress> progress;
    double lastShownSeconds = -1.0;
    std::optional<ComparisonBase> comparison;
};

}  // namespace lumo::player
