#pragma once
#include <string>
#include <vector>

#include "app/ResultsFile.h"
#include "app/history/TrendPlot.h"

namespace lumo::player {

// Writes the report folder: index.html (the results table, the device, one inline SVG plot of
// frame or tile times per measured phase) and <test>.png beside it for each test whose last
// picture was kept, each test beside its earlier runs on this device when the history has them.
// Throws naming the path when something cannot be written.
void WriteHtmlReport(const std::string& directory, const RunDescription& run,
                     const RunDevice& device, const std::vector<TestRecord>& tests,
                     const ReportHistory& history = {});

}  // namespace lumo::player
