#pragma once
#include <string>
#include <vector>

#include "app/RunDevice.h"
#include "app/RunRecorder.h"

namespace lumo::player {

// One row of the table after a run.
struct TableRow {
    std::string test;
    std::string score;
    std::string rate;  // "41.2 fps" off screen, or "1234.5 runs/s"
    std::string frames;
    std::string duration;
    std::vector<std::string> spread;  // over the rounds of a repeated run: median, min, max, cv
    std::string lowered;              // the factors that lowered the score, "no bloom x0.80, ..."
};

std::vector<TableRow> TableRows(const std::vector<TestRecord>& tests);
// The rows as aligned text, then the device line.
std::string FinalTable(const std::vector<TestRecord>& tests, const RunDevice& device);

}  // namespace lumo::player
