#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ResultsFile.h"
#include "app/history/Sqlite.h"

namespace lumo::player {

// The history's schema; kept in the file as its user_version.
inline constexpr int HISTORY_SCHEMA_VERSION = 1;
// history.sqlite in the data directory.
std::string HistoryPath(const std::string& dataDirectory);

// One test's score in a past run.
struct HistoryScore {
    std::string test;
    bool finished = false;
    int32_t score = 0;
};

// One past run as `--history` lists it.
struct HistoryRun {
    int64_t id = 0;
    std::string startedAt;  // UTC, as UtcTimestamp gives it
    std::string programVersion;
    bool complete = false;
    std::string gpuName;
    std::string posedGpuName;  // empty without a device profile
    std::optional<double> overallScore;
    std::vector<HistoryScore> scores;
};

// A test's score in one run on the same device: a point of its trend.
struct TrendPoint {
    int64_t runId = 0;
    int32_t score = 0;
};

// The runs kept in history.sqlite (WAL): one row per run, one per test of it, one per measured
// distribution of a test. Every failure throws SqliteError naming the file: not a database, a
// schema newer than this player's, locked by another writer for longer than a moment.
class RunHistory {
public:
    // ReadWrite creates the file and its schema when they are missing; ReadOnly reads an
    // existing file as it is.
    RunHistory(const std::string& path, SqliteDatabase::Access access);

    // Records the run, its tests and their distributions in one transaction; returns its id.
    int64_t Record(const RunDescription& run, const RunDevice& device,
                   const std::vector<TestRecord>& tests, std::string_view resultsText);
    // Every run, oldest first.
    std::vector<HistoryRun> Runs();
    // The results file's text as the run wrote it last; none for an unknown id.
    std::optional<std::string> ResultsText(int64_t runId);
    // The finished scores of `test` at the same quality level in the runs up to `runId` on its
    // device (the same GPU and model, posing as the same GPU), oldest first, the last `limit`.
    std::vector<TrendPoint> Trend(int64_t runId, std::string_view test, int limit);

private:
    void CreateSchema();
    [[noreturn]] void ForeignTables() const;

    SqliteDatabase database;
    int schemaVersion = 0;  // 0: an empty file, no tables yet
};

}  // namespace lumo::player
