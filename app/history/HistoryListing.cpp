/*
 * Prints the recorded runs as a table. ShowHistory reads them from the history file,
 * HistoryListing makes a row of each, and AlignedColumns lays the rows out. An absent or empty
 * history counts as success, while an exception ends in a message on stderr and a failure code.
 */
#include "app/history/HistoryListing.h"

#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/TextColumns.h"
#include "app/Timestamp.h"

namespace lumo::player {
namespace {

// A finished and an unfinished test read "name 1200, name unfinished"; a run without tests gives a
// dash.
std::string Scores(const HistoryRun& run) {
    std::string text;
    for (const HistoryScore& score : run.scores) {
        if (!text.empty()) text += ", ";
        text += score.test + " " + (score.finished ? std::to_string(score.score) : "unfinished");
    }
    return text.empty() ? "-" : text;
}

std::string Overall(const HistoryRun& run) {
    if (!run.overallScore) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", *run.overallScore);
    return text;
}

}  // namespace

std::string HistoryListing(const std::vector<HistoryRun>& runs) {
    // The header and the rows below must keep the same order of columns.
    std::vector<std::vector<std::string>> rows = {
        {"run", "started", "version", "complete", "device", "overall", "scores"}};
    for (const HistoryRun& run : runs)
        rows.push_back(
            {std::to_string(run.id), ShownTimestamp(run.startedAt), run.programVersion,
             run.complete ? "yes" : "no",
             run.gpuName + (run.posedGpuName.empty() ? "" : " posed as " + run.posedGpuName),
             Overall(run), Scores(run)});
    return AlignedColumns(rows);
}

int ShowHistory(const std::string& dataDirectory) {
    const std::string path = HistoryPath(dataDirectory);
    try {
        std::vector<HistoryRun> runs;
        // A missing file means no runs, so the database is not opened for it.
        if (std::filesystem::exists(path))
            runs = RunHistory(path, SqliteDatabase::Access::ReadOnly).Runs();
        if (runs.empty()) {
            std::printf("lumo3d: no runs recorded yet in %s\n", path.c_str());
            return EXIT_OK;
        }
        // Uses fputs because a percent sign in the recorded text would be read as a format by
        // printf.
        std::fputs(HistoryListing(runs).c_str(), stdout);
        return EXIT_OK;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumo3d: --history: %s\n", error.what());
        return EXIT_FAILURE_RUNTIME;
    }
}

}  // namespace lumo::player
