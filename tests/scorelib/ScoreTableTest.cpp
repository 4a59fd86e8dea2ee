/*
 * Checks the life of the score table in memory and its way through a file. Scores are saved into
 * an open table, written to a path and loaded back, where a load replaces the whole table and
 * returns the number of scores. Finishing closes the table to changes until the next load. The
 * fixture loads a missing file before each test, so each starts with an empty, open table.
 */
#include <climits>

#include "scorelib/kestrum3d.h"
#include "ScoreLibFixture.h"

namespace lumo::test {
namespace {

using ScoreTableTest = ScoreLibTest;

TEST_F(ScoreTableTest, ScoresSurviveWriteAndLoad) {
    example_saveScore(24, 5);
    example_saveScore(24, 1234);  // replaces, does not add
    // The extreme values and the negative uid show that both numbers keep their full signed range
    // in the file.
    example_saveScore(30, INT_MAX);
    example_saveScore(-7, INT_MIN);
    example_saveScore(0, 0);
    example_writeScores(scorePath.c_str());

    example_resetScores();
    EXPECT_EQ(example_getScore(24), -1);

    // Five saves give 4 scores, since uid 24 was saved twice.
    ASSERT_EQ(example_loadScores(scorePath.c_str()), 4);
    EXPECT_EQ(example_getScore(24), 1234);
    EXPECT_EQ(example_getScore(30), INT_MAX);
    EXPECT_EQ(example_getScore(-7), INT_MIN);
    EXPECT_EQ(example_getScore(0), 0);
    EXPECT_EQ(example_getScore(21), -1) << "a missing uid";
    // The text lists one uid=score pair per line in rising signed order, so -7 comes first
    // although it was saved third.
    EXPECT_EQ(Take(example_getData(scorePath.c_str())),
              "-7=-2147483648\n0=0\n24=1234\n30=2147483647\n");
}

// Writing an empty table still produces a valid file, which replaces the one with the score. It
// loads as 0 scores and reads as an empty text, not as null.
TEST_F(ScoreTableTest, ResetEmptiesTheWrittenFile) {
    example_saveScore(21, 9);
    example_writeScores(scorePath.c_str());
    example_resetScores();
    example_writeScores(scorePath.c_str());

    EXPECT_EQ(example_loadScores(scorePath.c_str()), 0);
    EXPECT_EQ(Take(example_getData(scorePath.c_str())), "") << "an empty table is not a failure";
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumo.data"}) << "no temporary file is left";
}

// After the finish, saves and resets have no effect, but reading and writing still work: uid 22
// keeps 1 and uid 23 is never added. The load count of 1 confirms that for the file, and the save
// after it shows the table open again.
TEST_F(ScoreTableTest, FinishClosesTheTableUntilTheNextLoad) {
    example_saveScore(22, 1);
    example_finishScores();
    example_saveScore(22, 2);
    example_saveScore(23, 3);
    example_resetScores();
    EXPECT_EQ(example_getScore(22), 1);
    EXPECT_EQ(example_getScore(23), -1);
    example_writeScores(scorePath.c_str());

    EXPECT_EQ(example_loadScores(scorePath.c_str()), 1);
    example_saveScore(22, 4);
    EXPECT_EQ(example_getScore(22), 4);
}

TEST_F(ScoreTableTest, StartNoteIsStampedIntoLaterFiles) {
    kestrum_startCallBack("run 7, load type 127");
    example_saveScore(24, 10);
    example_writeScores(scorePath.c_str());

    EXPECT_NE(ReadBytes(scorePath).find("run 7, load type 127"), std::string::npos);
    EXPECT_EQ(example_loadScores(scorePath.c_str()), 1);
    EXPECT_EQ(example_getScore(24), 10);
}

// File and memory differ on purpose, 1 against 2, so the two checks tell which one was read and
// that the table was not touched.
TEST_F(ScoreTableTest, GetDataReadsAFileWithoutLoadingIt) {
    example_saveScore(24, 1);
    example_writeScores(scorePath.c_str());
    example_saveScore(24, 2);

    EXPECT_EQ(Take(example_getData(scorePath.c_str())), "24=1\n");
    EXPECT_EQ(example_getScore(24), 2);
    EXPECT_EQ(Take(example_getData((directory / "missing").c_str())), std::nullopt);
    WriteBytes(directory / "foreign", "24=1\n");
    EXPECT_EQ(Take(example_getData((directory / "foreign").c_str())), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(directory / "foreign")) << "only a load sets files aside";
}

TEST_F(ScoreTableTest, NullArgumentsGiveFailureValues) {
    // This score is there for the last check: it must be gone after the load of a null path.
    example_saveScore(24, 1);
    example_writeScores(nullptr);
    kestrum_startCallBack(nullptr);
    example_freeData(nullptr);
    example_finishCallBack(nullptr, "a", "b");
    example_finishCallBack(scorePath.c_str(), nullptr, "b");
    example_finishCallBack(scorePath.c_str(), "a", nullptr);
    EXPECT_EQ(example_getData(nullptr), nullptr);
    EXPECT_EQ(example_loadData(nullptr), nullptr);
    EXPECT_EQ(example_saveData(nullptr, "x"), -1);
    EXPECT_EQ(example_saveData(scorePath.c_str(), nullptr), -1);
    EXPECT_EQ(kestrum_getString(nullptr, 0, 1), nullptr);
    EXPECT_EQ(kestrum_benchmark(1, nullptr), -1);
    // No call with a null argument may have left a file, not even a manifest when just one of its
    // three paths is null.
    EXPECT_TRUE(Entries().empty());

    EXPECT_EQ(example_loadScores(nullptr), -1);
    EXPECT_EQ(example_getScore(24), -1) << "a failed load leaves an empty table";
}

}  // namespace
}  // namespace lumo::test
