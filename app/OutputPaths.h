#pragma once
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace lumo::player {

// Why a file or folder the run is told to write cannot be written (a missing or read-only
// folder, a device or FIFO where a file goes), as "--results FILE: ..."; empty when each can.
// The data directory, which holds only the run's own files, may hold no device, FIFO or socket.
// Checked at start, so that a bad path fails at once instead of after the whole run.
std::string OutputPathProblem(const PlayerOptions& options, const std::string& dataDirectory);

// The folders the run writes files into: the data directory and those of --results, --report,
// --screenshot and --save-cubemap.
std::vector<std::string> OutputFolders(const PlayerOptions& options,
                                       const std::string& dataDirectory);

}  // namespace lumo::player
