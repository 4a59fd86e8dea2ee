/*
 * Holds the README's instructions for moving the history into PostgreSQL against the real tables.
 * The test records two runs, cuts the table definitions, shell commands and copy statements out of
 * the README, and runs the commands on the recorded file. For each copy statement it then compares
 * the column names from the README, from SQLite and from the CSV header, and counts the rows. A
 * column that is added, renamed or moved in one place only makes it fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/history/RunHistory.h"
#include "app/history/Sqlite.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using lumo::player::RunHistory;
using lumo::player::SqliteDatabase;
using lumo::player::SqliteStatement;
using Columns = std::vector<std::string>;

std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The README's section on the history, up to the next section.
std::string HistorySection() {
    // A README without this heading makes substr throw, which fails the test. If no later section
    // follows, the length is larger than what is left and substr stops at the end of the text.
    const std::string readme = FileText(LUMO_README_PATH);
    const std::size_t begin = readme.find("## The run history");
    return readme.substr(begin, readme.find("\n## ", begin + 1) - begin);
}

// A CSV file's records as PostgreSQL reads them: fields in double quotes may hold commas,
// newlines and doubled quotes.
std::vector<Columns> CsvRecords(const std::string& text) {
    // A record is stored when its newline is met, so text after the last newline is dropped. A
    // carriage return counts as ordinary text and would stay in the last field.
    std::vector<Columns> records;
    Columns record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote, and the extra step skips
            // its second half. For example \"a \"\"b\"\"\" gives a "b", and the last quote, with
            // no other behind it, closes the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',' || c == '\n') {
            // The exchange hands the field over and leaves an empty one for the next, so two
            // commas in a row give an empty field.
            record.push_back(std::exchange(field, {}));
            if (c == '\n') records.push_back(std::exchange(record, {}));
        } else {
            field += c;
        }
    }
    return records;
}

Columns SqliteColumns(SqliteDatabase& database, const std::string& table) {
    SqliteStatement info(database, ("PRAGMA table_info(" + table + ")").c_str());
    Columns columns;
    while (info.Step()) columns.push_back(info.Text(1));
    return columns;
}

// Takes the runs of letters, digits and underscores and drops everything between them, so "id,
// runKey" gives id and runKey whatever the spacing or line breaks.
Columns Split(const std::string& list) {
    Columns names;
    std::smatch match;
    for (auto it = list.cbegin(); std::regex_search(it, list.cend(), match, std::regex(R"(\w+)"));
         it = match[0].second)
        names.push_back(match[0]);
    return names;
}

// The README's PostgreSQL tables (their column names in order), its export commands and its
// \copy statements name the same columns as the SQLite tables, and the CSV files the commands
// write from a real history carry those columns, every row, and texts with commas, quotes and
// newlines intact.
TEST(RunHistoryExport, TheReadmesCsvExportAndCopyStatementsFitTheTables) {
    // The README's commands call the sqlite3 shell, so the test is skipped where it is not
    // installed.
    if (std::system("command -v sqlite3 > /dev/null") != 0) GTEST_SKIP() << "no sqlite3";
    const fs::path folder =
        fs::temp_directory_path() / ("lumo-history-export-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Has a comma, double quotes and a newline, the three things that force a CSV field into
    // quotes.
    const std::string awkward = "stopped, \"by hand\"\nat tile 3";
    {
        // The block ends the writer's life before the shell commands open the same file.
        RunHistory history((folder / "history.sqlite").string(), SqliteDatabase::Access::ReadWrite);
        lumo::player::TestRecord scene;
        scene.name = "Brinefall";
        scene.finished = true;
        scene.score = 2018;
        scene.qualityLevel = "Brinefall";
        scene.tiles = {40.0f, 41.0f};
        lumo::player::TestRecord blur;
        blur.name = "blurScore";
        blur.imageTest = true;
        blur.batchCycles = {10.0f};
        lumo::player::RunDescription run;
        run.programVersion = "0.1.0";
        run.commandLine = {"--quiet"};
        run.startedAt = "2026-12-30T22:41:07Z";
        run.complete = true;
        // This run has no end reason, and its results text ends in a newline that must survive
        // inside a quoted field.
        history.Record(run, {}, {scene}, "{\n  \"tests\": []\n}\n");
        run.complete = false;
        run.endReason = awkward;
        history.Record(run, {}, {scene, blur}, "{}\n");
    }

    const std::string section = HistorySection();
    std::map<std::string, Columns> postgres;
    // The body may hold no semicolon, so a match cannot run on from one CREATE TABLE into the
    // next.
    const std::regex create(R"(CREATE TABLE (\w+) \(\n([^;]*)\n\);)");
    for (std::sregex_iterator it(section.begin(), section.end(), create), end; it != end; ++it) {
        Columns columns;
        std::istringstream lines((*it)[2]);
        for (std::string line; std::getline(lines, line);) {
            const Columns words = Split(line);
            // The first word of a line is the column's name, except on lines that declare a key.
            if (!words.empty() && words[0] != "PRIMARY" && words[0] != "FOREIGN")
                columns.push_back(words[0]);
        }
        postgres[(*it)[1]] = columns;
    }
    ASSERT_EQ(postgres.size(), 3u) << section;

    // Takes the first sh block of the section. Each of its lines is run as a command of its own,
    // so a command must not be spread over several lines.
    std::smatch exportBlock;
    ASSERT_TRUE(std::regex_search(section, exportBlock, std::regex(R"(```sh\n([^`]*)```)")));
    std::istringstream commands(exportBlock[1]);
    for (std::string command; std::getline(commands, command);) {
        // Every line gets a new shell, so each has to change into the folder again. Errors are
        // sent to the output so that a failure can show them.
        const lumo::test::CommandResult exported =
            lumo::test::RunCommand("cd " + folder.string() + " && " + command + " 2>&1");
        ASSERT_EQ(exported.exitCode, 0) << command << ": " << exported.output;
    }

    SqliteDatabase database((folder / "history.sqlite").string(), SqliteDatabase::Access::ReadOnly,
                            0);
    const std::regex copy(
        R"(\\copy (\w+) \(([^)]*)\) FROM '([^']+)' WITH \(FORMAT csv, HEADER true\))");
    int copies = 0;
    for (std::sregex_iterator it(section.begin(), section.end(), copy), end; it != end; ++it) {
        const std::string table = (*it)[1];
        SCOPED_TRACE(table);
        ++copies;
        const Columns columns = SqliteColumns(database, table);
        EXPECT_EQ(Split((*it)[2]), columns);
        EXPECT_EQ(postgres[table], columns);
        const std::vector<Columns> records = CsvRecords(FileText(folder / std::string((*it)[3])));
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0], columns);
        SqliteStatement count(database, ("SELECT count(*) FROM " + table).c_str());
        ASSERT_TRUE(count.Step());
        // The first record is the header, so the file has one record more than the table has rows.
        EXPECT_EQ(static_cast<int64_t>(records.size()) - 1, count.Integer(0));
        for (const Columns& record : records) EXPECT_EQ(record.size(), columns.size());
        if (table == "runs") {
            // Turns a column's name into its place in a record. The name must exist, since find
            // would otherwise give a place past the end.
            const auto column = [&](const char* name) {
                return std::find(columns.begin(), columns.end(), name) - columns.begin();
            };
            ASSERT_EQ(records.size(), 3u);
            EXPECT_EQ(records[1][column("endReason")], "");  // NULL: an empty field
            EXPECT_EQ(records[2][column("endReason")], awkward);
            EXPECT_EQ(records[1][column("resultsText")], "{\n  \"tests\": []\n}\n");
        }
    }
    // Without this count, a pattern that matched no copy statement would skip the loop and let the
    // test pass.
    EXPECT_EQ(copies, 3);
    fs::remove_all(folder);
}

}  // namespace
