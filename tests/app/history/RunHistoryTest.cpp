/*
 * Checks the history at the level of its class: what is stored for a run, which earlier scores
 * form a trend, and which files it refuses to touch. Small builders make records whose numbers are
 * chosen so that the derived rates, durations and medians can be worked out by hand. The history
 * is written through RunHistory and then partly read back with plain SQL, so that an error shared
 * by its writing and reading cannot hide. Each test works in its own scratch folder, where run
 * numbers start at 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/history/RunHistory.h"
#include "app/history/Sqlite.h"

namespace {

namespace fs = std::filesystem;
using lumo::player::RunDescription;
using lumo::player::RunDevice;
using lumo::player::RunHistory;
using lumo::player::SqliteDatabase;
using lumo::player::SqliteError;
using lumo::player::SqliteStatement;
using lumo::player::TestRecord;
using lumo::player::TrendPoint;
using testing::ElementsAre;
using testing::HasSubstr;

// The folder is emptied before use, so a leftover from a failed test cannot shift the run numbers.
fs::path Scratch(const char* name) {
    const fs::path path =
        fs::temp_directory_path() / ("lumo-history-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

// A device that poses as no other. Tests that need a posed one fill in the second part themselves.
RunDevice Llvmpipe() {
    lumo::gfx::DeviceInfo info;
    info.graphicsDeviceVendor = "Mesa";
    info.graphicsDeviceName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    info.graphicsDeviceVersion = "OpenGL ES 3.2 Mesa 22.3.6";
    info.operatingSystem = "Debian GNU/Linux 12";
    info.deviceModel = "Standard PC";
    info.deviceName = "bench-07";
    return {info, std::nullopt};
}

// 38 frames in 15200 ms give 2.50 fps. The medians are as easy to check: 260 of the three
// on-screen frames, and 390, midway between 380 and 400, for the two tiles.
TestRecord Scene(const char* name, int32_t score, const char* quality = "Brinefall") {
    TestRecord test;
    test.name = name;
    test.finished = true;
    test.score = score;
    test.qualityLevel = quality;
    test.item.score = score;
    test.item.offScreenFPS = 2.5f;
    test.item.offScreenFrames = 38;
    test.item.offScreenDuration = 15200;
    test.onScreenFrames = {250.0f, 260.0f, 270.0f};
    test.tiles = {400.0f, 380.0f};
    return test;
}

// 300 runs in a window of 3000 ms give 100.00 runs/s, and the median of the two batch cycles is
// 11. No quality level is set.
TestRecord ImageTest(const char* name, int32_t score, bool finished) {
    TestRecord test;
    test.name = name;
    test.imageTest = true;
    test.finished = finished;
    test.score = score;
    test.runs = 300;
    test.windowMilliseconds = 3000;
    test.batchCycles = {10.0f, 12.0f};
    return test;
}

// An empty end reason stands for none and is expected back as NULL.
RunDescription Described(bool complete, std::string endReason = {}) {
    RunDescription run;
    run.programVersion = "0.1.0";
    run.commandLine = {"--load-type", "10"};
    run.complete = complete;
    run.endReason = std::move(endReason);
    run.startedAt = "2026-12-30T22:41:07Z";
    return run;
}

// Reads only the first column of the first row. The text for a missing row keeps that case apart
// from an empty value.
std::string Single(SqliteDatabase& database, const char* sql) {
    SqliteStatement statement(database, sql);
    return statement.Step() ? statement.Text(0) : "(no row)";
}

// A cut-short run keeps its tests as far as they got; the file is WAL, versioned, and every
// row reads back as it went in.
TEST(RunHistory, KeepsEachRunWithItsTestsAndTheirDistributions) {
    const fs::path path = Scratch("rows") / "history.sqlite";
    // Measured on one device but posing as another, so the stored run must keep both names.
    RunDevice posed = Llvmpipe();
    posed.posedAs = posed.measuredOn;
    posed.posedAs->graphicsDeviceName = "Mali-G76";
    TestRecord cut = Scene("Saltmere", 0, "Saltmere");
    cut.finished = false;
    // Without an off-screen result the rate has to come from the tiles: 2 tiles in 400 + 380 ms
    // are 2 frames in 0.78 s, or 2.56 fps.
    cut.item = {};
    {
        RunHistory history(path.string(), SqliteDatabase::Access::ReadWrite);
        EXPECT_EQ(
            history.Record(Described(true), Llvmpipe(), {Scene("Brinefall", 2018)}, "{\"a\": 1}\n"),
            1);
        EXPECT_EQ(history.Record(Described(false, "the run did not end within the timeout"), posed,
                                 {Scene("Brinefall", 1990), ImageTest("blurScore", 0, false), cut},
                                 "{}\n"),
                  2);
        EXPECT_EQ(history.ResultsText(1), "{\"a\": 1}\n");
        // A run number that does not exist gives no value instead of an error.
        EXPECT_EQ(history.ResultsText(3), std::nullopt);
        const std::vector<lumo::player::HistoryRun> runs = history.Runs();
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_TRUE(runs[0].complete);
        EXPECT_FALSE(runs[1].complete);
        EXPECT_EQ(runs[1].posedGpuName, "Mali-G76");
        ASSERT_EQ(runs[1].scores.size(), 3u);
        EXPECT_EQ(runs[1].scores[1].test, "blurScore");
        EXPECT_FALSE(runs[1].scores[1].finished);
    }
    // A new connection after the writer is gone shows what is really in the file. The journal mode
    // can be checked this way because SQLite keeps WAL as a property of the database file.
    SqliteDatabase database(path.string(), SqliteDatabase::Access::ReadOnly, 0);
    EXPECT_EQ(Single(database, "PRAGMA user_version"), "1");
    EXPECT_EQ(Single(database, "PRAGMA journal_mode"), "wal");
    // Joining text with NULL gives NULL in SQL, so coalesce is needed to keep the rest of the
    // line. Only the first row is read, which the order by id makes run 1.
    EXPECT_EQ(Single(database,
                     "SELECT coalesce(endReason, 'NULL') || '|' || coalesce(posedGpuName, 'NULL') "
                     "|| '|' || deviceName || '|' || commandLine || '|' || "
                     "coalesce(overallScore, 'NULL') FROM runs ORDER BY id"),
              "NULL|NULL|bench-07|[\"--load-type\",\"10\"]|NULL");
    // One line for each test of run 2: name, kind, finished, score, quality level, rate with unit,
    // frames and seconds. The three rates come from three sources: the off-screen result, the runs
    // in the window, and the tiles of the unfinished scene.
    EXPECT_EQ(Single(database,
                     "SELECT group_concat(name || ' ' || kind || ' ' || finished || ' ' || score "
                     "|| ' ' || coalesce(qualityLevel, '-') || ' ' || printf('%.2f', rate) || ' ' "
                     "|| rateUnit || ' ' || frames || ' ' || printf('%.2f', seconds), '; ') FROM "
                     "tests JOIN runs USING "
                     "(runKey) WHERE runs.id = 2"),
              "Brinefall scene 1 1990 Brinefall 2.50 fps 38 15.20; "
              "blurScore image 0 0 - 100.00 runs/s 300 3.00; "
              "Saltmere scene 0 0 Saltmere 2.56 fps 2 0.78");
    // The unfinished scene keeps its frame and tile times as well, so five distributions belong to
    // the run's three tests.
    EXPECT_EQ(Single(database,
                     "SELECT group_concat(phase || ' ' || samples || ' ' || p50Ms || ' ' || "
                     "maxMs, '; ') FROM distributions JOIN runs USING (runKey) WHERE runs.id = 2"),
              "onScreenFrameTimes 3 260.0 270.0; tileTimes 2 390.0 400.0; "
              "batchCycleTimes 2 11.0 12.0; onScreenFrameTimes 3 260.0 270.0; "
              "tileTimes 2 390.0 400.0");
    // Tests and distributions are tied to their run by runKey, so two runs must never share one.
    EXPECT_EQ(Single(database, "SELECT count(DISTINCT runKey) FROM runs"), "2");
}

// The trend of a test takes the finished scores of the runs on the same device at the same
// quality level, up to the run asked about, the last few.
TEST(RunHistory, TrendFollowsOneDeviceAndQualityLevel) {
    const fs::path path = Scratch("trend") / "history.sqlite";
    RunHistory history(path.string(), SqliteDatabase::Access::ReadWrite);
    RunDevice other = Llvmpipe();
    other.measuredOn.graphicsDeviceName = "Mali-G76";
    // Measured on the usual device but posing as the other, which must count as neither of the
    // two.
    RunDevice posed = Llvmpipe();
    posed.posedAs = other.measuredOn;
    TestRecord unfinished = Scene("Brinefall", 0);
    unfinished.finished = false;
    history.Record(Described(true), Llvmpipe(), {Scene("Brinefall", 2000)}, "{}");             // 1
    history.Record(Described(true), other, {Scene("Brinefall", 9000)}, "{}");                  // 2
    history.Record(Described(true), posed, {Scene("Brinefall", 1900)}, "{}");                  // 3
    history.Record(Described(true), Llvmpipe(), {Scene("Brinefall", 1500, "Default")}, "{}");  // 4
    history.Record(Described(false, "left"), Llvmpipe(), {unfinished}, "{}");                  // 5
    history.Record(Described(true), Llvmpipe(), {Scene("Brinefall", 2010)}, "{}");             // 6
    history.Record(Described(true), Llvmpipe(),
                   {Scene("Brinefall", 2020), ImageTest("blurScore", 9, true)},
                   "{}");                                                           // 7
    history.Record(Described(true), Llvmpipe(), {Scene("Brinefall", 2030)}, "{}");  // 8
    // Reduces each point to its run number and score, so that the expectations can be written as
    // plain pairs.
    const auto points = [](const std::vector<TrendPoint>& trend) {
        std::vector<std::pair<int64_t, int32_t>> pairs;
        for (const TrendPoint& point : trend) pairs.emplace_back(point.runId, point.score);
        return pairs;
    };
    using Point = std::pair<int64_t, int32_t>;
    // Of the runs up to 7, number 2 is on another device, 3 is posed, 4 has another quality level
    // and 5 did not finish, which leaves 1, 6 and 7. Run 8 comes after the run asked about.
    EXPECT_THAT(points(history.Trend(7, "Brinefall", 30)),
                ElementsAre(Point{1, 2000}, Point{6, 2010}, Point{7, 2020}));
    // The limit keeps the newest points and still returns them oldest first: of 1, 6, 7 and 8 only
    // the last two remain.
    EXPECT_THAT(points(history.Trend(8, "Brinefall", 2)),
                ElementsAre(Point{7, 2020}, Point{8, 2030}));
    // Run 2 was measured on the device that run 3 poses as, and still does not join its trend.
    EXPECT_THAT(points(history.Trend(3, "Brinefall", 30)), ElementsAre(Point{3, 1900}));
    EXPECT_THAT(points(history.Trend(7, "blurScore", 30)), ElementsAre(Point{7, 9}));
    // Run 8 has no blurScore, so there is no trend for it although run 7 has a score.
    EXPECT_TRUE(history.Trend(8, "blurScore", 30).empty());
}

// The bytes of a regular file; what else is at the path, without opening it.
std::string Contents(const std::string& path) {
    // The status is that of a link itself, not of its target. Opening the fifo for reading would
    // block until something wrote to it, so only its type is reported.
    const fs::file_status status = fs::symlink_status(path);
    if (!fs::is_regular_file(status))
        return "a file of type " + std::to_string(static_cast<int>(status.type()));
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// What is no history of this player's is refused with the file's name and left as it is;
// the player warns and runs on (RunHistoryPlayerTest).
TEST(RunHistory, RefusesAFileThatIsNoHistoryOfItsOwnAndLeavesItAlone) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> prepare;
        const char* says;
    };
    // Makes a step that creates a database with the given statements. The connection is a
    // temporary and is closed before the file's bytes are taken for comparison.
    const auto sql = [](const char* statements) {
        return [statements](const std::string& path) {
            SqliteDatabase(path, SqliteDatabase::Access::ReadWrite, 0).Execute(statements);
        };
    };
    // The last case is a sound database whose version is still SQLite's default of 0, just as in
    // an empty one, so the tables in it have to give it away. The link points to a file that does
    // not exist.
    const Case cases[] = {
        {"garbage",
         [](const std::string& path) {
             std::ofstream(path) << std::string(8192, 'x') << "lumo3d was here";
         },
         "file is not a database"},
        {"newer", sql("CREATE TABLE runs (id INTEGER); PRAGMA user_version = 2"),
         "schema version 2 is newer than this player's 1"},
        {"fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "refused: not a regular file"},
        {"link",
         [](const std::string& path) {
             fs::create_symlink(fs::path(path).parent_path() / "elsewhere.sqlite", path);
         },
         "refused: not a regular file"},
        {"foreign", sql("CREATE TABLE photos (id INTEGER)"), "holds tables, but no lumo3d history"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (Scratch(c.name) / "history.sqlite").string();
        c.prepare(path);
        const std::string before = Contents(path);
        // Opening and recording stand in the same block, so the refusal may come from either of
        // them.
        try {
            RunHistory history(path, SqliteDatabase::Access::ReadWrite);
            history.Record(Described(true), Llvmpipe(), {Scene("Brinefall", 2000)}, "{}");
            ADD_FAILURE() << "recorded into " << path;
        } catch (const SqliteError& error) {
            EXPECT_THAT(error.what(), HasSubstr(path));
            EXPECT_THAT(error.what(), HasSubstr(c.says));
        }
        EXPECT_EQ(Contents(path), before);
        // Opening the database through the link would have created its target, so this file must
        // not appear.
        EXPECT_FALSE(fs::exists(fs::path(path).parent_path() / "elsewhere.sqlite"));
    }
}

// Another process holds the write lock for longer than a run waits: the run is not recorded,
// and the holder's rows are all there is.
TEST(RunHistory, ALockedHistoryIsRefusedAfterAMoment) {
    const std::string path = (Scratch("locked") / "history.sqlite").string();
    // Creates the file and its one row, and the temporary is gone before the lock is taken.
    RunHistory(path, SqliteDatabase::Access::ReadWrite)
        .Record(Described(true), Llvmpipe(), {Scene("Brinefall", 2000)}, "{}");
    SqliteDatabase holder(path, SqliteDatabase::Access::ReadWrite, 0);
    // In WAL mode this lock keeps out other writers but not readers, so the history below can
    // still be opened and only the recording fails.
    holder.Execute("BEGIN EXCLUSIVE");
    RunHistory history(path, SqliteDatabase::Access::ReadWrite);
    EXPECT_THROW(
        {
            try {
                // The message is checked inside and the error thrown on, because EXPECT_THROW
                // looks only at its type.
                history.Record(Described(true), Llvmpipe(), {Scene("Brinefall", 2001)}, "{}");
            } catch (const SqliteError& error) {
                EXPECT_THAT(error.what(), HasSubstr("database is locked"));
                throw;
            }
        },
        SqliteError);
    // Ends the holder's transaction, so that the count afterwards shows the lasting state: the
    // first run alone.
    holder.Execute("ROLLBACK");
    EXPECT_EQ(history.Runs().size(), 1u);
}

}  // namespace
