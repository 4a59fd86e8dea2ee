#include "app/FinalTable.h"

#include <algorithm>
#include <array>
#include <cstdio>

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
            row.lowered = "-";
        } else {
            row.rate = Format("%.1f fps", test.item.offScreenFPS);
            row.frames = std::to_string(test.item.offScreenFrames) + " tiles";
            row.duration = Format("%.1f s", test.item.offScreenDuration / 1000.0);
            row.lowered = Lowered(test);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string FinalTable(const std::vector<TestRecord>& tests, const RunDevice& device) {
    std::vector<TableRow> rows = TableRows(tests);
    rows.insert(rows.begin(), {"test", "score", "rate", "frames", "duration", "lowered by"});
    std::array<std::size_t, 5> widths{};
    for (const TableRow& row : rows) {
        const std::array<const std::string*, 5> cells = {&row.test, &row.score, &row.rate,
                                                         &row.frames, &row.duration};
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], cells[i]->size());
    }
    std::string text;
    for (const TableRow& row : rows) {
        const std::array<const std::string*, 5> cells = {&row.test, &row.score, &row.rate,
                                                         &row.frames, &row.duration};
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += *cells[i] + std::string(widths[i] - cells[i]->size() + 2, ' ');
        text += row.lowered + "\n";
    }
    text += "device: " + DeviceLine(device) + "\n";
    return text;
}

}  // namespace lumo::player
