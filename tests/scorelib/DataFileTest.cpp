/*
 * Exercises the library's text files, its code point slicing, the hand-over manifest and two
 * environment switches. The `DataFileTest` cases write into the fixture's fresh directory, read
 * back through the library or as raw bytes, and list the directory to catch leftovers. Texts
 * returned by the library go through `Take`, which copies them and hands them back to
 * `example_freeData`. The slicing and environment tests need no directory and do without that
 * fixture.
 */
#include <optional>

#include "ScoreLibFixture.h"
#include "scorelib/kestrum3d.h"

namespace lumo::test {
namespace {

using DataFileTest = ScoreLibTest;

TEST_F(DataFileTest, SaveDataStoresExactlyTheText) {
    const std::string dataPath = scorePath + "2";
    // The text has no final newline and holds a two-byte and a three-byte character, so an added
    // line end or a changed encoding would show in the raw bytes.
    const std::string text = "sceneName=Brinefall\nfps=58.3\nnote=h\xC3\xA9 \xE2\x82\xAC";
    ASSERT_EQ(example_saveData(dataPath.c_str(), text.c_str()), 0);
    EXPECT_EQ(ReadBytes(dataPath), text);
    EXPECT_EQ(Take(example_loadData(dataPath.c_str())), text);

    ASSERT_EQ(example_saveData(dataPath.c_str(), "a=1\n"), 0);
    EXPECT_EQ(ReadBytes(dataPath), "a=1\n") << "a shorter text leaves no tail of the longer one";
    ASSERT_EQ(example_saveData(dataPath.c_str(), ""), 0);
    EXPECT_EQ(Take(example_loadData(dataPath.c_str())), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumo.data2"});
}

// One target lies in a directory that does not exist, the other is itself a directory, which a
// file cannot replace. Both saves must return -1 and leave the directory listing as it was.
TEST_F(DataFileTest, UnwritablePathFailsAndKeepsTheOldFile) {
    std::filesystem::create_directory(directory / "taken");
    const std::string paths[] = {(directory / "no-such-dir" / "lumo.data1").string(),
                                 (directory / "taken").string()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(example_saveData(path.c_str(), "a=1\n"), -1);
    }
    EXPECT_TRUE(std::filesystem::is_directory(directory / "taken"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"}) << "no temporary file is left";
}

TEST_F(DataFileTest, LoadDataGivesNullForWhatIsNotAText) {
    // The first text needs its explicit length of 7, since a plain C string would end at the nul
    // after three bytes. In the second, 0xC3 opens a two-byte character but 0x28 cannot continue
    // it. The third encodes U+D800, a surrogate, which UTF-8 forbids.
    const std::pair<const char*, std::string> files[] = {
        {"nul byte", std::string("a=1\0b=2", 7)},
        {"bad utf-8", "a=\xC3\x28"},
        {"surrogate", "a=\xED\xA0\x80"},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        WriteBytes(directory / name, bytes);
        EXPECT_EQ(Take(example_loadData((directory / name).c_str())), std::nullopt);
    }
    EXPECT_EQ(Take(example_loadData((directory / "missing").c_str())), std::nullopt);
}

// Start and length count code points, not bytes. In the 8 code point text, start 6 is the
// four-byte fish, and a length of 100 from there is cut to the two that remain. Start 8, just past
// the end, still gives an empty text, while start 9 or a negative number gives null. The last case
// asks only for the valid "a", yet gives null because of the bad byte after it.
TEST(ScoreLibTextTest, GetStringCutsByCodePoints) {
    const char* text = "h\xC3\xA9llo \xF0\x9F\x90\x9F!";  // "héllo 🐟!": 8 code points
    const struct {
        const char* value;
        int start;
        int length;
        std::optional<std::string> expected;
    } cases[] = {
        {text, 1, 4, "\xC3\xA9llo"},
        {text, 6, 1, "\xF0\x9F\x90\x9F"},
        {text, 6, 100, "\xF0\x9F\x90\x9F!"},
        {text, 0, 0, ""},
        {text, 8, 3, ""},
        {text, 9, 1, std::nullopt},
        {text, -1, 2, std::nullopt},
        {text, 0, -1, std::nullopt},
        {"a\xFF", 0, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.length);
        const char* slice = kestrum_getString(c.value, c.start, c.length);
        EXPECT_EQ(slice ? std::optional<std::string>(slice) : std::nullopt, c.expected);
        // The cases that give null come through here too, so `example_freeData` must accept null.
        example_freeData(slice);
    }
}

// The manifest has one line per file, in argument order: size, CRC-32 in hex, path. The nine bytes
// "123456789" have the well-known checksum cbf43926, so the second line can be compared as a
// whole; of the score file's line only size and path are checked.
TEST_F(DataFileTest, FinishCallBackListsTheHandedOverFiles) {
    example_saveScore(24, 1);
    example_writeScores(scorePath.c_str());
    WriteBytes(scorePath + "1", "123456789");  // the CRC-32 check input
    const std::string data1 = scorePath + "1";
    const std::string data2 = scorePath + "2";
    example_finishCallBack(scorePath.c_str(), data1.c_str(), data2.c_str());

    std::istringstream manifest(ReadBytes(scorePath + ".done"));
    std::string size, crc, path, line;
    manifest >> size >> crc >> path;
    EXPECT_EQ(size, std::to_string(std::filesystem::file_size(scorePath)));
    EXPECT_EQ(path, scorePath);
    // The `>>` reads above stop before the line end, so this first call only finishes line one and
    // the next one fetches line two.
    std::getline(manifest, line);
    std::getline(manifest, line);
    EXPECT_EQ(line, "9 cbf43926 " + data1);
    std::getline(manifest, line);
    EXPECT_EQ(line, "- - " + data2) << "a missing file";
    EXPECT_FALSE(std::getline(manifest, line));
}

// Both variables belong to the whole process, so they are cleared before each test, against values
// from the caller's environment, and after it, against leaks into later tests.
class ScoreLibEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        ::unsetenv("KESTRUM_AUTORUN");
        ::unsetenv("KESTRUM_MEMTOTAL_MB");
    }
};

TEST_F(ScoreLibEnvironmentTest, AutoRunOnlyForOne) {
    EXPECT_EQ(example_autoRun(), 0);
    for (const auto& [value, expected] :
         {std::pair{"1", 1}, {"0", 0}, {"", 0}, {"11", 0}, {"true", 0}}) {
        ::setenv("KESTRUM_AUTORUN", value, 1);
        EXPECT_EQ(example_autoRun(), expected) << '"' << value << '"';
    }
}

// The comparison is strict: one megabyte below the threshold counts as low, the threshold itself
// does not.
TEST_F(ScoreLibEnvironmentTest, LowMemoryBelowTheThreshold) {
    const std::string threshold = std::to_string(KESTRUM_LOW_MEMORY_MB);
    const std::string below = std::to_string(KESTRUM_LOW_MEMORY_MB - 1);
    for (const auto& [value, expected] : {std::pair{below, 1}, {threshold, 0}, {"0", 1}}) {
        ::setenv("KESTRUM_MEMTOTAL_MB", value.c_str(), 1);
        EXPECT_EQ(example_isLowMemory(), expected) << value;
    }
}

}  // namespace
}  // namespace lumo::test
