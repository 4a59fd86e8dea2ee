/*
 * Measures the columns in one pass and writes the lines in a second. Rows may differ in length,
 * and widths count bytes.
 */
#include "app/TextColumns.h"

#include <algorithm>

namespace lumo::player {

std::string AlignedColumns(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : rows) {
        if (row.size() > widths.size()) widths.resize(row.size());
        for (std::size_t i = 0; i + 1 < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    }
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            text += row[i];
            // With a widest cell of 7, "run" gets 7 - 3 + 2 = 6 spaces.
            if (i + 1 < row.size()) text += std::string(widths[i] - row[i].size() + 2, ' ');
        }
        text += "\n";
    }
    return text;
}

}  // namespace lumo::player
