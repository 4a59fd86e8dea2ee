#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/MachineLoad.h"
#include "app/Progress.h"
#include "app/ResultsFile.h"
#include "app/RunDevice.h"
#include "app/RunRecorder.h"

namespace lumo::player {

// The run as its user sees it: the progress while it runs, the results file after each test and
// at the end, the report folder and the final table. Observes the run while it exists.
class RunReporting {
public:
    RunReporting(const PlayerOptions& options, const std::string& dataDirectory,
                 std::string programVersion, RunDevice device);
    ~RunReporting();
    RunReporting(const RunReporting&) = delete;
    RunReporting& operator=(const RunReporting&) = delete;

    // Samples the machine's load for a moment: call before the first test.
    void MeasureMachineBefore();
    // Once a frame: refreshes the progress now and then, and samples the machine's load at
    // scene changes. `round` counts from 1.
    void Frame(double elapsedSeconds, std::string_view activeScene, int round);
    // Writes the results (complete when `endReason` is empty), the report and the table.
    void End(const std::string& endReason);
    // The verdict of a validation pass, for the results and the report.
    void SetValidation(ValidationResult result) { description.validation = std::move(result); }

    const std::string& ResultsPath() const { return resultsPath; }
    const std::vector<TestRecord>& Tests() const { return recorder.Tests(); }
    const RunRecorder& Recorder() const { return recorder; }
    const RunDevice& Device() const { return device; }

private:
    void WriteResults();

    std::string resultsPath;
    std::string reportDir;
    int rounds;
    RunDescription description;
    RunDevice device;
    RunRecorder recorder;
    MachineLoadMonitor machine;
    std::string sampledScene;  // the scene the machine's load was last sampled in
    std::optional<Progress> progress;
    double lastShownSeconds = -1.0;
};

}  // namespace lumo::player
