#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/MachineLoad.h"
#include "app/RunDevice.h"
#include "app/RunRecorder.h"
#include "app/ValidationResult.h"

namespace lumo::player {

// What the results file says of the run as a whole.
struct RunDescription {
    std::string programVersion;
    std::vector<std::string> commandLine;  // without the program name
    bool complete = false;                 // the run ended normally
    std::string endReason;                 // empty while it runs
    MachineLoad machineLoad;               // what other processes used of the CPUs
    std::optional<ValidationResult> validation = std::nullopt;
    bool passTimes = false;  // --pass-times: the scores carry the GPU timers' cost
    // When the run began, in UTC, as UtcTimestamp gives it.
    std::string startedAt = {};
};

inline constexpr int RESULTS_SCHEMA_VERSION = 1;

// The results as JSON text (see README.md, "The results file").
std::string ResultsText(const RunDescription& run, const RunDevice& device,
                        const std::vector<TestRecord>& tests);
// Replaces the file atomically; throws naming the path when it cannot.
void WriteResultsFile(const std::string& path, const RunDescription& run, const RunDevice& device,
                      const std::vector<TestRecord>& tests);

}  // namespace lumo::player
