/*
 * Damages a valid score file in many ways and checks how a load recovers. A damaged file gives an
 * empty table, one log line with path and reason, and a renamed copy of the same bytes, after
 * which the original path can be written again. Something that cannot be read at all is a
 * different case: the load fails with -1 and moves nothing.
 */
#include <functional>

#include "ScoreLibFixture.h"
#include "scorelib/kestrum3d.h"

namespace lumo::test {
namespace {

// `apply` gets its own copy of the valid bytes, so each damage starts from the same file and they
// do not add up.
struct Damage {
    const char* name;
    const char* reason;  // what the log line must say
    std::function<std::string(std::string)> apply;
};

std::string CutTo(std::string bytes, size_t length) { return bytes.substr(0, length); }

// The valid file holds two scores and an empty note, 40 bytes in all. The cuts at 0, 5, 13, 20, 31
// and 39 bytes end it in each part in turn, and even the empty file must count as truncated.
const Damage DAMAGES[] = {
    {"foreign", "foreign", [](std::string) { return std::string("24=1200\n30=900\n"); }},
    {"flipped score bit", "checksum",
     [](std::string bytes) {
         // Byte 34 of 40, inside the last entry. The length stays right, so the log must name the
         // checksum.
         bytes[bytes.size() - 6] ^= 0x10;
         return bytes;
     }},
    {"appended byte", "corrupt", [](std::string bytes) { return bytes + '\n'; }},
    {"future version", "version 2",
     [](std::string bytes) {
         // The version is stored from byte 8 on. The log must name the unknown version rather than
         // a bad checksum.
         bytes[8] = 2;
         return bytes;
     }},
    {"cut to 0", "truncated", [](std::string bytes) { return CutTo(bytes, 0); }},
    {"cut in magic", "truncated", [](std::string bytes) { return CutTo(bytes, 5); }},
    {"cut in header", "truncated", [](std::string bytes) { return CutTo(bytes, 13); }},
    {"cut after header", "truncated", [](std::string bytes) { return CutTo(bytes, 20); }},
    {"cut in entries", "truncated", [](std::string bytes) { return CutTo(bytes, 31); }},
    {"cut in checksum", "truncated",
     [](std::string bytes) { return CutTo(bytes, bytes.size() - 1); }},
};

using ScoreFileRecoveryTest = ScoreLibTest;

TEST_F(ScoreFileRecoveryTest, DamagedFileIsSetAsideAndTheTableStartsEmpty) {
    example_saveScore(24, 1200);
    example_saveScore(30, 900);
    example_writeScores(scorePath.c_str());
    const std::string valid = ReadBytes(scorePath);

    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        const std::string damaged = damage.apply(valid);
        WriteBytes(scorePath, damaged);
        std::vector<std::string> log;
        {
            const StderrCapture capture = CaptureStderr();
            EXPECT_EQ(example_loadScores(scorePath.c_str()), 0);
            log = capture.Lines();
        }
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(scorePath), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(damage.reason), std::string::npos) << log[0];
        EXPECT_EQ(example_getScore(24), -1);

        const std::vector<std::string> entries = Entries();
        ASSERT_EQ(entries.size(), 1u) << "the damaged file was moved, not copied";
        EXPECT_TRUE(entries[0].starts_with("lumo.data.corrupt-")) << entries[0];
        EXPECT_EQ(ReadBytes(directory / entries[0]), damaged);
        std::filesystem::remove(directory / entries[0]);

        // The load must leave the table open and the path usable. A count of 1 and the value 901
        // show that nothing of the damaged table, which had 30=900, came back.
        example_saveScore(30, 901);
        example_writeScores(scorePath.c_str());
        EXPECT_EQ(example_loadScores(scorePath.c_str()), 1);
        EXPECT_EQ(example_getScore(30), 901);
    }
}

// Three loads in quick succession need three different names, or one rename would overwrite an
// earlier file.
TEST_F(ScoreFileRecoveryTest, SetAsideNeverReplacesAnEarlierOne) {
    for (const std::string bytes : {"first damaged", "second damaged", "third damaged"}) {
        WriteBytes(scorePath, bytes);
        const StderrCapture capture = CaptureStderr();
        EXPECT_EQ(example_loadScores(scorePath.c_str()), 0);
    }
    std::vector<std::string> kept;
    for (const std::string& name : Entries()) kept.push_back(ReadBytes(directory / name));
    // `Entries` sorts by file name, which need not follow the order of the loads, so the contents
    // are sorted before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged", "second damaged", "third damaged"}));
}

// A directory can be neither read nor judged damaged. The result is -1, not the 0 of a file set
// aside, and the entry keeps its name.
TEST_F(ScoreFileRecoveryTest, UnreadableFileIsLeftWhereItIs) {
    std::filesystem::create_directory(scorePath);
    std::vector<std::string> log;
    {
        const StderrCapture capture = CaptureStderr();
        EXPECT_EQ(example_loadScores(scorePath.c_str()), -1);
        log = capture.Lines();
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(scorePath), std::string::npos) << log[0];
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumo.data"});
}

}  // namespace
}  // namespace lumo::test
