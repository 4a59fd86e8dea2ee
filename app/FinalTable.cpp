/*
 * Turns the recorded tests into display text, first as rows of cells and then as the aligned table
 * that closes a run. TableRows settles the wording of each cell, which lets the HTML report build
 * its own table from the same rows. FinalTable puts a heading row in front, flattens the rows into
 * plain lists of cells for AlignedColumns, and adds the overall score and the device below.
 */
#include "app/FinalTable.h"

#include <cstdio>

#include "app/MeasuredSoFar.h"
#include "app/OverallScore.h"
#include "app/Repeats.h"
#include "app/TestNames.h"
#include "app/TextColumns.h"

namespace lumo::player {
namespace {

// The format must take exactly one double; a result longer than 63 characters is cut off.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Lowered(const TestRecord& test) {
    std::string text;
    for (const AppliedFactor& factor : test.factors) {
        // A factor of 1 or more did not lower the score, so it is left out; a test with none below
        // 1 shows "-".
        if (factor.factor >= 1.0f) continue;
        if (!text.empty()) text += ", ";
        text += factor.reason + Format(" x%.2f", factor.factor);
    }
    return text.empty() ? "-" : text;
}

}  // namespace

std::vector<TableRow> TableRows(const std::vector<TestRecord>& tests) {
    // Asked once of the whole list, so the rows agree with each other and with the heading on
    // having spread cells.
    const bool repeated = Repeated(tests);
    std::vector<TableRow> rows;
    for (const TestRecord& test : tests) {
        TableRow row;
        row.test = TestLabel(test.name);
        row.score = test.finished ? std::to_string(test.score) : "unfinished";
        if (test.imageTest) {
            // An empty window gives 0.0 instead of a division by zero; 500 runs in 10000 ms give
            // 50.0 runs/s.
            const double perSecond =
                test.windowMilliseconds > 0 ? test.runs * 1000.0 / test.windowMilliseconds : 0.0;
            row.rate = Format("%.1f runs/s", perSecond);
            row.frames = std::to_string(test.runs) + " runs";
            row.duration = Format("%.1f s", test.windowMilliseconds / 1000.0);
        } else if (!test.finished) {
            // Cut short: what it measured up to the end of the run.
            const SoFar soFar = MeasuredSoFar(test);
            const bool onScreen = test.phase == Kestrum::Benchmark::RunObserver::Phase::OnScreen;
            row.rate = Format(onScreen ? "%.1f fps on screen" : "%.1f fps", soFar.perSecond);
            row.frames = std::to_string(soFar.count) + " " + soFar.unit;
            row.duration = Format("%.1f s", soFar.milliseconds / 1000.0);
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
    // The heading gets spread columns under the same condition as the rows, or its cells would
    // stand over the wrong columns.
    if (Repeated(tests)) heading.spread.assign(SPREAD_COLUMNS.begin(), SPREAD_COLUMNS.end());
    rows.insert(rows.begin(), std::move(heading));
    std::vector<std::vector<std::string>> lines;
    for (const TableRow& row : rows) {
        std::vector<std::string>& cells = lines.emplace_back(
            std::vector<std::string>{row.test, row.score, row.rate, row.frames, row.duration});
        // The spread goes between duration and "lowered by", in the heading as in the rows;
        // without repeats it adds nothing.
        cells.insert(cells.end(), row.spread.begin(), row.spread.end());
        cells.push_back(row.lowered);
    }
    return AlignedColumns(lines) + OverallLine(Overall(tests)) + "\n" +
           "device: " + DeviceLine(device) + "\n";
}

}  // namespace lumo::player
