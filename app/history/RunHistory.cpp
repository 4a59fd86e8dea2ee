/*
 * Keeps benchmark runs in a SQLite file and reads them back for listings, comparisons and trends.
 * The constructor checks the schema version stored in the file and, with write access, creates the
 * tables in a new one. Record then adds a run, its tests and their distributions in one
 * transaction. The tables are joined by the random runKey, while callers name a run by its id. A
 * schemaVersion of 0 means that there are no tables yet, and the reading methods return nothing
 * then.
 */
#include "app/history/RunHistory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <span>

#include <nlohmann/json.hpp>

#include "app/Distribution.h"
#include "app/OverallScore.h"
#include "engine/core/Files.h"

namespace lumo::player {
namespace {

// Another run may be writing its transaction; none takes longer than this.
constexpr int BUSY_MILLISECONDS = 2000;

// Plain types that PostgreSQL reads as they are: booleans are 0 or 1, times ISO 8601 in UTC,
// the command line a JSON array. `id` numbers the runs of this file for people; `runKey` is
// random, so that the rows of many machines can go into one database.
constexpr const char* SCHEMA = R"(
CREATE TABLE runs (
  id INTEGER PRIMARY KEY,
  runKey TEXT NOT NULL UNIQUE,
  startedAt TEXT NOT NULL,
  programVersion TEXT NOT NULL,
  commandLine TEXT NOT NULL,
  complete INTEGER NOT NULL,
  endReason TEXT,
  gpuVendor TEXT NOT NULL,
  gpuName TEXT NOT NULL,
  gpuVersion TEXT NOT NULL,
  operatingSystem TEXT NOT NULL,
  deviceModel TEXT NOT NULL,
  deviceName TEXT NOT NULL,
  posedGpuVendor TEXT,
  posedGpuName TEXT,
  posedGpuVersion TEXT,
  posedDeviceModel TEXT,
  othersCores DOUBLE PRECISION,
  busy INTEGER,
  overallScore DOUBLE PRECISION,
  resultsText TEXT NOT NULL
);
CREATE TABLE tests (
  runKey TEXT NOT NULL REFERENCES runs (runKey),
  testIndex INTEGER NOT NULL,
  name TEXT NOT NULL,
  kind TEXT NOT NULL,
  finished INTEGER NOT NULL,
  score INTEGER NOT NULL,
  qualityLevel TEXT,
  rate DOUBLE PRECISION NOT NULL,
  rateUnit TEXT NOT NULL,
  frames INTEGER NOT NULL,
  seconds DOUBLE PRECISION NOT NULL,
  PRIMARY KEY (runKey, testIndex)
);
CREATE TABLE distributions (
  runKey TEXT NOT NULL,
  testIndex INTEGER NOT NULL,
  phase TEXT NOT NULL,
  samples INTEGER NOT NULL,
  minMs DOUBLE PRECISION NOT NULL,
  p50Ms DOUBLE PRECISION NOT NULL,
  p95Ms DOUBLE PRECISION NOT NULL,
  p99Ms DOUBLE PRECISION NOT NULL,
  maxMs DOUBLE PRECISION NOT NULL,
  meanMs DOUBLE PRECISION NOT NULL,
  stddevMs DOUBLE PRECISION NOT NULL,
  PRIMARY KEY (runKey, testIndex, phase),
  FOREIGN KEY (runKey, testIndex) REFERENCES tests (runKey, testIndex)
);
CREATE INDEX runsByDevice ON runs (gpuName, deviceModel, posedGpuName);
CREATE INDEX testsByName ON tests (name, runKey);
)";

// SQLite keeps this number in the file's header, and it is 0 until someone sets it; 0 therefore
// stands for a file without a schema of ours.
int UserVersion(SqliteDatabase& database) {
    SqliteStatement version(database, "PRAGMA user_version");
    return version.Step() ? static_cast<int>(version.Integer(0)) : 0;
}

// Together with version 0 this tells a database of another program from an empty file.
bool HasTables(SqliteDatabase& database) {
    SqliteStatement count(database, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
    return count.Step() && count.Integer(0) > 0;
}

// 128 random bits in hex.
std::string RandomKey() {
    std::random_device random;
    std::string key;
    // Four words of 32 bits. Padding to eight digits keeps the key at 32 characters: 0x2a becomes
    // "0000002a".
    for (int i = 0; i < 4; ++i) {
        char word[9];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(random()));
        key += word;
    }
    return key;
}

// The result is a view of the text, not a copy, so the string must live until the statement has
// run.
std::optional<std::string_view> Optional(bool present, const std::string& text) {
    return present ? std::optional<std::string_view>(text) : std::nullopt;
}

// What a test measured, as the final table counts it: tiles per second over the off-screen
// phase, or runs per second over the image test's last window. A scene cut short before its
// score counts the tiles it rendered over their own times.
struct Measured {
    // 0 when no time was measured.
    double rate = 0.0;
    const char* unit = "";
    // Runs for an image test, tiles for a scene.
    int64_t frames = 0;
    // The test records count in milliseconds, so MeasuredOf divides by 1000.
    double seconds = 0.0;
};

// An image test of 300 runs in a window of 2000 ms gives 300 * 1000 / 2000 = 150 runs/s. A
// finished scene takes its figures from its score item as they are.
Measured MeasuredOf(const TestRecord& test) {
    if (test.imageTest)
        return {test.windowMilliseconds > 0 ? test.runs * 1000.0 / test.windowMilliseconds : 0.0,
                "runs/s", test.runs, test.windowMilliseconds / 1000.0};
    if (test.finished)
        return {test.item.offScreenFPS, "fps", test.item.offScreenFrames,
                test.item.offScreenDuration / 1000.0};
    // Tiles of 20, 30 and 50 ms add up to 0.1 s, which makes 3 / 0.1 = 30 fps. The start value 0.0
    // makes the sum a double although the tile times are floats.
    const double seconds = std::accumulate(test.tiles.begin(), test.tiles.end(), 0.0) / 1000.0;
    const auto tiles = static_cast<int64_t>(test.tiles.size());
    return {seconds > 0.0 ? double(tiles) / seconds : 0.0, "fps", tiles, seconds};
}

// The distributions the results file gives a test, by their names there; the empty ones are
// left out.
struct Phase {
    const char* name;
    // A view into the TestRecord's own samples, valid as long as the record is.
    std::span<const float> milliseconds;
};

std::vector<Phase> PhasesOf(const TestRecord& test) {
    std::vector<Phase> phases = {{"onScreenFrameTimes", test.onScreenFrames},
                                 {"tileTimes", test.tiles},
                                 {"tileGpuTimes", test.tileGpuTimes},
                                 {"batchCycleTimes", test.batchCycles}};
    // A phase without samples has no minimum or mean to store, so it gets no row.
    std::erase_if(phases, [](const Phase& phase) { return phase.milliseconds.empty(); });
    return phases;
}

// Without an overall score the column stays empty instead of holding 0.
std::optional<double> OverallScoreOf(const std::vector<TestRecord>& tests) {
    const std::optional<int32_t> score = Overall(tests).score;
    if (!score) return std::nullopt;
    return static_cast<double>(*score);
}

}  // namespace

std::string HistoryPath(const std::string& dataDirectory) {
    return (std::filesystem::path(dataDirectory) / "history.sqlite").string();
}

// The checks come before the changes: a file with a newer schema or with another program's tables
// is refused before its permissions or settings are touched.
RunHistory::RunHistory(const std::string& path, SqliteDatabase::Access access)
    : database(path, access, BUSY_MILLISECONDS) {
    schemaVersion = UserVersion(database);  // the first read: a file of garbage fails here
    if (schemaVersion > HISTORY_SCHEMA_VERSION)
        throw SqliteError(path + ": schema version " + std::to_string(schemaVersion) +
                          " is newer than this player's " + std::to_string(HISTORY_SCHEMA_VERSION));
    // A reader stops here and leaves the file as it is, even one without tables.
    if (access == SqliteDatabase::Access::ReadOnly) return;
    // Before anything is changed: another program's database is left as it is.
    if (schemaVersion == 0 && HasTables(database)) ForeignTables();
    // A new file is as private as its folder; SQLite gives its WAL files the same mode.
    if (schemaVersion == 0)
        std::filesystem::permissions(
            path, static_cast<std::filesystem::perms>(
                      FileModeIn(std::filesystem::path(path).parent_path().string())));
    // WAL lets other processes read while a run is being recorded. SQLite cannot switch to it
    // inside a transaction, so it comes before CreateSchema opens one.
    database.Execute("PRAGMA journal_mode = WAL");
    database.Execute("PRAGMA foreign_keys = ON");
    if (schemaVersion == 0) CreateSchema();
}

// Always throws. It is called before the first change and again inside the transaction of
// CreateSchema, where tables may have appeared since.
void RunHistory::ForeignTables() const {
    throw SqliteError(database.Path() + ": holds tables, but no lumo3d history");
}

void RunHistory::CreateSchema() {
    SqliteTransaction transaction(database);
    // Another process may have created it meanwhile.
    schemaVersion = UserVersion(database);
    // Leaves without Commit, as nothing has been changed.
    if (schemaVersion != 0) return;
    if (HasTables(database)) ForeignTables();
    // The tables and the version number are committed together, so another process does not see
    // one without the other.
    database.Execute(SCHEMA);
    database.Execute(("PRAGMA user_version = " + std::to_string(HISTORY_SCHEMA_VERSION)).c_str());
    transaction.Commit();
    // Set after Commit, so that a failed commit does not leave the object claiming a schema.
    schemaVersion = HISTORY_SCHEMA_VERSION;
}

// The run and its tests become visible to readers together, at the Commit. Returns the new run's
// id.
int64_t RunHistory::Record(const RunDescription& run, const RunDevice& device,
                           const std::vector<TestRecord>& tests, std::string_view resultsText) {
    SqliteTransaction transaction(database);
    SqliteStatement insertRun(
        database,
        "INSERT INTO runs (runKey, startedAt, programVersion, commandLine, complete, endReason, "
        "gpuVendor, gpuName, gpuVersion, operatingSystem, deviceModel, deviceName, "
        "posedGpuVendor, posedGpuName, posedGpuVersion, posedDeviceModel, othersCores, busy, "
        "overallScore, resultsText) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const gfx::DeviceInfo& measured = device.measuredOn;
    // A named copy, because Optional hands out views of its strings that must last until Step. For
    // a run that is not posed it is blank, and isPosed keeps the blanks from being stored as text.
    const gfx::DeviceInfo posed = device.posedAs.value_or(gfx::DeviceInfo{});
    const bool isPosed = device.posedAs.has_value();
    const std::string runKey = RandomKey();
    // The values are bound by position, so their order must follow the column list above. The end
    // reason is stored for incomplete runs only.
    insertRun.Bind(runKey)
        .Bind(run.startedAt)
        .Bind(run.programVersion)
        .Bind(nlohmann::json(run.commandLine).dump())
        .Bind(run.complete)
        .Bind(Optional(!run.complete, run.endReason))
        .Bind(measured.graphicsDeviceVendor)
        .Bind(measured.graphicsDeviceName)
        .Bind(measured.graphicsDeviceVersion)
        .Bind(measured.operatingSystem)
        .Bind(measured.deviceModel)
        .Bind(measured.deviceName)
        .Bind(Optional(isPosed, posed.graphicsDeviceVendor))
        .Bind(Optional(isPosed, posed.graphicsDeviceName))
        .Bind(Optional(isPosed, posed.graphicsDeviceVersion))
        .Bind(Optional(isPosed, posed.deviceModel))
        .Bind(run.machineLoad.during)
        .Bind(run.machineLoad.busy)
        .Bind(OverallScoreOf(tests))
        .Bind(resultsText);
    insertRun.Step();
    // Read at once, because the inserts into the other tables would change the connection's last
    // id.
    const int64_t runId = database.LastInsertId();

    SqliteStatement insertTest(database,
                               "INSERT INTO tests (runKey, testIndex, name, kind, finished, score, "
                               "qualityLevel, rate, rateUnit, frames, seconds) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SqliteStatement insertDistribution(
        database,
        "INSERT INTO distributions (runKey, testIndex, phase, samples, minMs, p50Ms, p95Ms, p99Ms, "
        "maxMs, meanMs, stddevMs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The position in the vector becomes testIndex, which is part of the key and gives the order
    // in which Runs lists the scores.
    for (std::size_t index = 0; index < tests.size(); ++index) {
        const TestRecord& test = tests[index];
        const Measured measuredTest = MeasuredOf(test);
        // The statement is prepared once and used for each test; SQLite wants it reset before new
        // values are bound.
        insertTest.Reset();
        insertTest.Bind(runKey)
            .Bind(static_cast<int64_t>(index))
            .Bind(test.name)
            .Bind(std::string_view(test.imageTest ? "image" : "scene"))
            .Bind(test.finished)
            .Bind(int64_t{test.score})
            .Bind(Optional(!test.imageTest, test.qualityLevel))
            .Bind(measuredTest.rate)
            .Bind(std::string_view(measuredTest.unit))
            .Bind(measuredTest.frames)
            .Bind(measuredTest.seconds);
        // The test's row goes in before its distributions, whose foreign key refers to it.
        insertTest.Step();
        for (const Phase& phase : PhasesOf(test)) {
            const Distribution d = Summarise(phase.milliseconds);
            insertDistribution.Reset();
            insertDistribution.Bind(runKey)
                .Bind(static_cast<int64_t>(index))
                .Bind(std::string_view(phase.name))
                .Bind(int64_t{d.count})
                .Bind(d.min)
                .Bind(d.p50)
                .Bind(d.p95)
                .Bind(d.p99)
                .Bind(d.max)
                .Bind(d.mean)
                .Bind(d.standardDeviation);
            insertDistribution.Step();
        }
    }
    transaction.Commit();
    return runId;
}

// Two queries, one for the runs and one for the scores of their tests, are merged by run id.
std::vector<HistoryRun> RunHistory::Runs() {
    std::vector<HistoryRun> runs;
    if (schemaVersion == 0) return runs;
    SqliteStatement select(database,
                           "SELECT id, startedAt, programVersion, complete, gpuName, "
                           "coalesce(posedGpuName, ''), overallScore FROM runs ORDER BY id");
    while (select.Step()) {
        HistoryRun& run = runs.emplace_back();
        run.id = select.Integer(0);
        run.startedAt = select.Text(1);
        run.programVersion = select.Text(2);
        run.complete = select.Integer(3) != 0;
        run.gpuName = select.Text(4);
        run.posedGpuName = select.Text(5);
        // A NULL score leaves the optional empty, which the listing shows as a dash.
        if (!select.IsNull(6)) run.overallScore = select.Real(6);
    }
    SqliteStatement scores(
        database,
        "SELECT runs.id, name, finished, score FROM tests JOIN runs USING (runKey) "
        "ORDER BY runs.id, testIndex");
    // Both queries are sorted by id, so the search goes on from the last run found. With runs 1, 2
    // and 4 and scores for 1 and 4, it steps past 2, which keeps an empty list.
    auto run = runs.begin();
    while (scores.Step()) {
        const int64_t runId = scores.Integer(0);
        run = std::find_if(run, runs.end(), [runId](const HistoryRun& r) { return r.id == runId; });
        // Another process may record a run between the two queries. Its id is higher than those
        // read, so no scores for the known runs follow.
        if (run == runs.end()) break;
        run->scores.push_back(
            {scores.Text(1), scores.Integer(2) != 0, static_cast<int32_t>(scores.Integer(3))});
    }
    return runs;
}

// Empty when the history has no run with this id.
std::optional<std::string> RunHistory::ResultsText(int64_t runId) {
    if (schemaVersion == 0) return std::nullopt;
    SqliteStatement select(database, "SELECT resultsText FROM runs WHERE id = ?");
    select.Bind(runId);
    if (!select.Step()) return std::nullopt;
    return select.Text(0);
}

// The finished scores of one test up to and including the given run, oldest first and at most
// limit of them. If that run lacks the test, there are no points.
std::vector<TrendPoint> RunHistory::Trend(int64_t runId, std::string_view test, int limit) {
    std::vector<TrendPoint> points;
    if (schemaVersion == 0) return points;
    // Runs count as alike when GPU, device model, posed GPU and the test's quality level agree.
    // The last two can be NULL and are compared with IS, since NULL = NULL is not true in SQL and
    // would drop runs that are not posed.
    SqliteStatement select(
        database,
        "SELECT earlier.id, tests.score FROM runs AS this "
        "JOIN tests AS thisTest ON thisTest.runKey = this.runKey AND thisTest.name = ?2 "
        "JOIN runs AS earlier ON earlier.gpuName = this.gpuName "
        "AND earlier.deviceModel = this.deviceModel AND earlier.posedGpuName IS this.posedGpuName "
        "AND earlier.id <= this.id "
        "JOIN tests ON tests.runKey = earlier.runKey AND tests.name = ?2 AND tests.finished = 1 "
        "AND tests.qualityLevel IS thisTest.qualityLevel "
        "WHERE this.id = ?1 ORDER BY earlier.id DESC LIMIT ?3");
    select.Bind(runId).Bind(test).Bind(int64_t{limit});
    while (select.Step())
        points.push_back({select.Integer(0), static_cast<int32_t>(select.Integer(1))});
    // The query sorts downwards so that the limit keeps the newest runs. With ids 2, 5, 7 and 9
    // and a limit of 3 it yields 9, 7, 5, which is turned into 5, 7, 9.
    std::reverse(points.begin(), points.end());
    return points;
}

}  // namespace lumo::player
