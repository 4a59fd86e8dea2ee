/*
 * Runs the built player as a separate process and checks what it prints, its exit codes and the
 * files it leaves. Runs that share a data directory share a history, so the numbers expected in a
 * test depend on the order of its calls. One test follows three runs through recording,
 * comparison, report and listing, and the other shows that an unusable history does not stop a
 * run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using lumo::test::CommandResult;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

fs::path DataDirectory(const char* name) {
    // The process id keeps test processes that run side by side apart, and the name keeps the
    // tests of one process apart. Removing the folder first matters because a failed assertion
    // returns before the cleanup at the end of the test.
    const fs::path path =
        fs::temp_directory_path() / ("lumo-history-run-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The real player beside this test binary, headless, on a data directory kept between runs.
// Its output holds stdout and stderr together.
CommandResult RunPlayer(const fs::path& data, const std::string& arguments) {
    // The link leads to the running test binary, so the player must be built into the same
    // directory.
    const fs::path player = fs::read_symlink("/proc/self/exe").parent_path() / "lumo3d";
    return lumo::test::RunCommand(player.string() + " --headless --quiet --data-dir " +
                                  data.string() + " " + arguments + " 2>&1");
}

// A finished run, a run cut short by its timeout, and a run compared with the first: each is
// recorded, --history lists them, and the report sets the third beside the first.
TEST(RunHistoryPlayer, RecordsEveryRunListsThemAndComparesWithAStoredOne) {
    const fs::path data = DataDirectory("three");
    const std::string history = (data / "history.sqlite").string();
    // The newlines around the expected history line make sure that it stands on a line of its own.
    const CommandResult first = RunPlayer(data, "--load-type 8 --timeout 60");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr("\nhistory: run 1 in " + history + "\n"));
    // Exit code 3 tells a run cut short from a finished one, yet it still gets a number in the
    // history.
    const CommandResult cut = RunPlayer(data, "--load-type 2 --timeout 2");
    ASSERT_EQ(cut.exitCode, 3) << cut.output;
    EXPECT_THAT(cut.output, HasSubstr("\nhistory: run 2 in " + history + "\n"));

    const fs::path report = data / "report";
    const CommandResult third =
        RunPlayer(data, "--load-type 8 --timeout 60 --compare 1 --report " + report.string());
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_THAT(third.output, HasSubstr("compared with run 1 of "));
    // Scores and rates depend on the machine, so only the shape of the row is fixed: both scores
    // and their ratio, then both rates and their ratio.
    EXPECT_THAT(
        third.output,
        ContainsRegex("\nImage Blur \\(blurScore\\)  +[0-9]+  +[0-9]+  +[0-9]\\.[0-9][0-9]  +"
                      "[0-9.]+ runs/s  +[0-9.]+ runs/s  +[0-9]\\.[0-9][0-9]\n"));
    const std::string html = FileText(report / "index.html");
    EXPECT_THAT(html, ContainsRegex("Started 20[0-9-]+ [0-9:]+ UTC; run 3 of the history"));
    // Two runs and not three, because blurScore finished in runs 1 and 3 only.
    EXPECT_THAT(html, HasSubstr("blurScore on this device: 2 runs; this run "));

    const CommandResult listed = RunPlayer(data, "--history");
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    // The patterns between newlines cannot leave their line, so this also proves that run 2 is
    // listed directly below run 1.
    EXPECT_THAT(listed.output, ContainsRegex("\n1  +20[^\n]* UTC  +[^ ]+  +yes  +llvmpipe[^\n]*"
                                             "blurScore [0-9]+\n2  +[^\n]*  +no  +"));
    EXPECT_THAT(listed.output, ContainsRegex("\n3  +[^\n]*yes"));

    // An unknown run number ends with exit code 2, and the renderer's line is absent from the
    // output.
    const CommandResult unknown = RunPlayer(data, "--load-type 8 --compare 9");
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_THAT(unknown.output, HasSubstr("--compare 9: no run 9 in " + history));
    EXPECT_THAT(unknown.output, Not(HasSubstr("| OpenGL ES")));  // before the run
    fs::remove_all(data);
}

// A history that is no database is left as it is; the run warns, goes on and writes its
// results as always.
TEST(RunHistoryPlayer, ACorruptHistoryGivesAWarningAndTheRunGoesOn) {
    const fs::path data = DataDirectory("corrupt");
    const fs::path history = data / "history.sqlite";
    // These bytes do not start with SQLite's file header, so SQLite itself reports that this is no
    // database.
    const std::string garbage(4096, '\x7f');
    std::ofstream(history, std::ios::binary) << garbage;
    const CommandResult run = RunPlayer(data, "--load-type 8 --timeout 60");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("lumo3d: warning: the run is not recorded in the history: " +
                                      history.string() + ": "));
    EXPECT_THAT(run.output, HasSubstr("file is not a database"));
    EXPECT_THAT(run.output, ContainsRegex("\nImage Blur \\(blurScore\\)  +[0-9]+ "));
    // The file must be the same byte for byte: neither repaired nor replaced by a new history.
    EXPECT_EQ(FileText(history), garbage);
    const nlohmann::json results = nlohmann::json::parse(FileText(data / "results.json"));
    EXPECT_TRUE(results["complete"]);
    // The results file does not depend on the history and still holds the one test of this load
    // type.
    EXPECT_EQ(results["tests"].size(), 1u);
    fs::remove_all(data);
}

}  // namespace
