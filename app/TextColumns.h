#pragma once
#include <string>
#include <vector>

namespace lumo::player {

// Rows of cells as lines of text: every column but the last padded to its widest cell, two
// spaces apart.
std::string AlignedColumns(const std::vector<std::vector<std::string>>& rows);

}  // namespace lumo::player
