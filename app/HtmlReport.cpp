/*
 * Builds the report page as one string and writes it beside the pictures it shows. The helpers
 * each return a finished piece of HTML, or an empty string when they have nothing to show, so
 * WriteHtmlReport can append most of them without asking first. Text from the run, the device and
 * the tests goes through Escaped on its way into the page. The folder is made first, then the
 * pictures are written while the page grows, and index.html comes last.
 */
#include "app/HtmlReport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>

#include "app/Distribution.h"
#include "app/FinalTable.h"
#include "app/HtmlText.h"
#include "app/OverallScore.h"
#include "app/MosaicPicture.h"
#include "app/PassSummary.h"
#include "app/Repeats.h"
#include "app/TestNames.h"
#include "app/Timestamp.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/gfx/Png.h"

namespace lumo::player {
namespace {

constexpr int PLOT_WIDTH = 640;
constexpr int PLOT_HEIGHT = 160;

// Two decimals serve both the shown times and the SVG coordinates, where they are hundredths of a
// pixel.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A line of the times in order, scaled to the slowest, with its distribution as the caption.
std::string Plot(std::string_view title, std::span<const float> milliseconds) {
    // A phase that measured nothing gets no figure at all.
    if (milliseconds.empty()) return {};
    const Distribution d = Summarise(milliseconds);
    // The floor keeps times that are all zero from dividing by zero; they then lie along the
    // bottom edge.
    const double top = std::max(d.max, 1e-3);
    // The first time sits at the left edge and the last at the right: three times give a step of
    // 320 and x of 0, 320 and 640. A single time has no gap to divide by and stays at 0.
    const double step =
        milliseconds.size() > 1 ? double(PLOT_WIDTH) / double(milliseconds.size() - 1) : 0.0;
    std::string points;
    // SVG counts y downwards, so the height is taken from the bottom: with a top of 20 ms, a time
    // of 5 ms gets y = 160 - 40 = 120 and the slowest gets 0.
    for (std::size_t i = 0; i < milliseconds.size(); ++i)
        points += Number(step * double(i)) + "," +
                  Number(PLOT_HEIGHT - milliseconds[i] / top * PLOT_HEIGHT) + " ";
    // Holds the end of the width attribute and the start of the height attribute; the quotes
    // around the two are in the string below.
    const std::string size =
        std::to_string(PLOT_WIDTH) + "\" height=\"" + std::to_string(PLOT_HEIGHT);
    return "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size +
           "\" viewBox=\"0 0 " + std::to_string(PLOT_WIDTH) + " " + std::to_string(PLOT_HEIGHT) +
           "\"><rect width=\"100%\" height=\"100%\" fill=\"#f4f4f4\"/>"
           "<polyline fill=\"none\" stroke=\"#2060c0\" stroke-width=\"1\" points=\"" +
           points + "\"/></svg><figcaption>" + Escaped(title) + ": " + std::to_string(d.count) +
           " times, min " + Number(d.min) + " ms, p50 " + Number(d.p50) + ", p95 " + Number(d.p95) +
           ", p99 " + Number(d.p99) + ", max " + Number(d.max) + ", mean " + Number(d.mean) +
           ", sd " + Number(d.standardDeviation) + " (top of the plot: " + Number(top) +
           " ms)</figcaption></figure>\n";
}

// Has three outcomes: a highlighted warning on a busy machine, nothing when the load was not
// measured, and a plain sentence on a quiet one.
std::string MachineLoadNote(const MachineLoad& load, const RunDevice& device) {
    const std::string busy = BusyMachineLine(load, device.measuredOn.graphicsDeviceName);
    if (!busy.empty()) return "<p class=\"busy\"><strong>" + Escaped(busy) + "</strong></p>\n";
    // Tests whether a verdict exists, not its value; a verdict of busy has already returned above.
    if (!load.busy) return {};
    // JudgeMachineLoad gives a verdict only from one of the two samples, so when the one during
    // the run is missing, the one before it is there to read.
    return "<p>Other processes used " + Number(load.during ? *load.during : *load.before) + " of " +
           std::to_string(load.cores) + (load.during ? " cores during" : " cores before") +
           " the run: a quiet machine.</p>\n";
}

// The GPU time of each pass of the scene's tiles; nothing unless they were timed.
std::string PassTable(const TestRecord& test) {
    const std::vector<PassSummary> passes = SummarisePasses(test);
    if (passes.empty()) return {};
    std::string html =
        "<table><caption>GPU time of each pass of the off-screen tiles</caption>"
        "<tr><th>pass</th><th>mean ms</th><th>median ms</th><th>share of the tile</th>"
        "</tr>\n";
    for (const PassSummary& pass : passes)
        html += "<tr><td>" + Escaped(pass.name) + "</td><td>" + Number(pass.meanMilliseconds) +
                "</td><td>" + Number(pass.medianMilliseconds) + "</td><td>" +
                Number(pass.share * 100.0) + " %</td></tr>\n";
    return html + "</table>\n";
}

// Must follow the same condition as the spread cells of TableRows, or the headings and cells of
// the table no longer line up.
std::string SpreadHeadings(const std::vector<TestRecord>& tests) {
    if (!Repeated(tests)) return {};
    std::string html;
    for (const char* column : SPREAD_COLUMNS) html += std::string("<th>") + column + "</th>";
    return html;
}

// The final table as a page's table; none for a run without tests (a validation pass).
std::string ResultsTable(const std::vector<TestRecord>& tests) {
    if (tests.empty()) return {};
    std::string html =
        "<table><tr><th>test</th><th>score</th><th>rate</th><th>frames</th>"
        "<th>duration</th>" +
        SpreadHeadings(tests) + "<th>lowered by</th></tr>\n";
    for (const TableRow& row : TableRows(tests)) {
        html += "<tr><td>" + Escaped(row.test) + "</td><td>" + Escaped(row.score) + "</td><td>" +
                Escaped(row.rate) + "</td><td>" + Escaped(row.frames) + "</td><td>" +
                Escaped(row.duration) + "</td>";
        // Empty unless the run was repeated, just as the headings are.
        for (const std::string& cell : row.spread) html += "<td>" + Escaped(cell) + "</td>";
        html += "<td>" + Escaped(row.lowered) + "</td></tr>\n";
    }
    return html + "</table>\n<p class=\"overall\"><strong>" + Escaped(OverallLine(Overall(tests))) +
           "</strong></p>\n";
}

// When the run began, and where it stands in the history.
std::string RunNote(const RunDescription& run, const ReportHistory& history) {
    std::string html = "<p>Started " + Escaped(ShownTimestamp(run.startedAt));
    // A run id settles it; the reason for a missing history is looked at only without one, and
    // with neither the sentence ends after the time.
    if (history.runId)
        return html + "; run " + std::to_string(*history.runId) + " of the history.</p>\n";
    if (history.unavailable.empty()) return html + ".</p>\n";
    return html + "; not in the run history: " + Escaped(history.unavailable) + "</p>\n";
}

// The plot needs the id of this run as well as a trend for the test, so without an id no test gets
// one.
std::string Trend(const ReportHistory& history, const std::string& test) {
    for (const TestTrend& trend : history.trends)
        if (trend.test == test && history.runId) return TrendPlot(trend, *history.runId);
    return {};
}

}  // namespace

void WriteHtmlReport(const std::string& directory, const RunDescription& run,
                     const RunDevice& device, const std::vector<TestRecord>& tests,
                     const ReportHistory& history) {
    std::error_code error;
    // A folder that exists already is no error here, so a report can be written into the same
    // place again.
    std::filesystem::create_directories(directory, error);
    if (error) throw Error("report: cannot create " + directory + ": " + error.message());
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<title>lumo3d results</title><style>body{font-family:sans-serif;margin:2em}"
        "table{border-collapse:collapse}td,th{border:1px solid #999;padding:4px 8px}"
        "img{max-width:640px;display:block}</style></head><body>\n<h1>lumo3d " +
        Escaped(run.programVersion) + "</h1>\n<p>" +
        (run.complete ? std::string("The run is complete.")
                      : "The run is incomplete: " + Escaped(run.endReason)) +
        "</p>\n" + RunNote(run, history) + ResultsTable(tests) +
        "<p>Device: " + Escaped(DeviceLine(device)) + "</p>\n" +
        MachineLoadNote(run.machineLoad, device);
    if (run.passTimes) html += "<p>" + Escaped(PassTimesLine(tests)) + ".</p>\n";
    if (run.validation) html += ValidationHtml(*run.validation);
    // Each test gets its heading even when it measured nothing; the plots and the pass table drop
    // out by themselves.
    for (const TestRecord& test : tests) {
        html += "<h2>" + Escaped(TestLabel(test.name)) + "</h2>\n";
        html += Trend(history, test.name);
        html += Plot("on-screen frames", test.onScreenFrames);
        html += Plot("off-screen tiles", test.tiles);
        html += Plot("batch cycles", test.batchCycles);
        html += PassTable(test);
        // The picture and its note come last in a test's section, so leaving the loop body here
        // loses nothing else.
        if (test.picture.empty()) continue;
        const ShownPicture shown = PictureToShow(test);
        // A scene that ended before its first tile has a picture but no rows to show of it, and an
        // image without rows is not written.
        if (shown.height == 0) continue;
        // The file is named after the test's own name, while the page's text shows its label; the
        // image source must match the file.
        const std::string picture = test.name + ".png";
        gfx::WritePng(std::filesystem::path(directory) / picture, shown.rgba, shown.width,
                      shown.height);
        html += "<img src=\"" + Escaped(picture) + "\" alt=\"" +
                Escaped(test.imageTest ? "last result of " : "last mosaic of ") +
                Escaped(TestLabel(test.name)) + "\">\n";
        if (const std::string note = MosaicNote(test); !note.empty())
            html += "<p>" + Escaped(note) + "</p>\n";
    }
    html += "</body></html>\n";
    // Written after the pictures, so those it refers to are already in the folder; when one of
    // them throws, this page is not written.
    ReplaceFile((std::filesystem::path(directory) / "index.html").string(), html);
}

}  // namespace lumo::player
