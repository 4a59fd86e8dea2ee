#pragma once
#include <string>
#include <vector>

#include "app/history/RunHistory.h"

namespace lumo::player {

// The past runs as a table, one line each: id, start, version, complete, GPU, overall score
// and each test's score.
std::string HistoryListing(const std::vector<HistoryRun>& runs);
// `--history`: prints the runs kept in the data directory; returns the exit code.
int ShowHistory(const std::string& dataDirectory);

}  // namespace lumo::player
