#include "app/FinalTable.h"

#include <algorithm>
#include <cstdio>

#include "app/Repeats.h"

namespace lumo::player {
namespace {

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Lowered(const TestRecord& test) {
    std::string text;
    for (const AppliedFactor& factor : test.factors) {
        if (factor.factor >= 1.0f) continue;
        if (!text.empty()) text += ", ";
        text += factor.reason + Format(" x%.2f", factor.factor);
    }
    return text.empty() ? "-" : text;
}

}  // namespace

std::vector<TableRow> TableRows(const std::vector<TestRecord>& tests) {
    const bool repeated = Repeated(tests);
    std::vector<TableRow> rows;
    for (const TestRecord& test : tests) {
        TableRow row;
        row.test = test.name;
        row.score = test.finished ? std::to_string(test.score) : "unfinished";
        if (test.imageTest) {
            const double perSecond =
                test.windowMilliseconds > 0 ? test.runs * 1000.0 / test.windowMilliseconds : 0.0;
            row.rate = Format("%.1f runs/s", perSecond);
            row.frames = std::to_string(test.runs) + " runs";
            row.duration = Format("%.1f s", test.windowMilliseconds / 1000.0);
        } else {
            row.rate = Format("%.1f fps", test.item.offScreenFPS);
            row.frames = std::to_string(test.item.offScreenFrames) + " tiles";
            row.duration = Format("%.1f s", test.item.offScreenDuration / 1000.0);
        }
        row.lowered = Lowered(test);
        if (repeated) row.spread = SpreadCells(Spread(test.roundScores));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string FinalTable(const std::vector<TestRecord>& tests, const RunDevice& device) {
    std::vector<TableRow> rows = TableRows(tests);
    TableRow heading{"test", "score", "rate", "frames", "duration", {}, "lowered by"};
    if (Repeated(tests)) heading.spread.assign(SPREAD_COLUMNS.begin(), SPREAD_COLUMNS.end());
    rows.insert(rows.begin(), std::move(heading));
    // Every column but the last is padded to its widest cell.
    const auto padded = [](const TableRow& row) {
        std::vector<std::string> cells = {row.test, row.score, row.rate, row.frames, row.duration};
        cells.insert(cells.end(), row.spread.begin(), row.spread.end());
        return cells;
    };
    std::vector<std::size_t> widths;
    for (const TableRow& row : rows) {
        const std::vector<std::string> cells = padded(row);
        widths.resize(std::max(widths.size(), cells.size()));
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], cells[i].size());
    }
    std::string text;
    for (const TableRow& row : rows) {
        const std::vector<std::string> cells = padded(row);
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += cells[i] + std::string(widths[i] - cells[i].size() + 2, ' ');
        text += row.lowered + "\n";
    }
    text += "device: " + DeviceLine(device) + "\n";
    return text;
}

}  // namespace lumo::player
