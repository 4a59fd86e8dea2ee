/*
 * Puts entries that are dangerous to read where the library expects its files, and checks that
 * each call turns them down without blocking or reading on forever. Calls that meet such an entry
 * run through `InChild`, whose alarm kills a stuck child, so that a hang becomes a plain failure.
 * A load moves the entry aside, while the other readers leave it in place. The last test checks
 * the byte limits from the writing side.
 */
#include <sys/stat.h>

#include "ScoreLibFixture.h"
#include "scorelib/kestrum3d.h"

namespace lumo::test {
namespace {

namespace fs = std::filesystem;

// `make` creates the entry at `path`; `limit` is the byte limit of the call under test and matters
// only to the oversized file.
struct Refused {
    const char* name;
    const char* reason;  // what the log line must say
    fs::file_type type;  // of the entry made, which must be moved, never followed
    std::function<void(const std::string& path, size_t limit)> make;
};

// Opening a fifo for reading normally waits for a writer, and /dev/zero never ends, so both must
// be recognised by type before any reading. The oversized file is no valid score file either, but
// the log must blame its size.
const Refused REFUSED[] = {
    {"fifo", "not a regular file", fs::file_type::fifo,
     [](const std::string& path, size_t) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"link to /dev/zero", "not a regular file", fs::file_type::symlink,
     [](const std::string& path, size_t) { fs::create_symlink("/dev/zero", path); }},
    {"one byte over the limit", "larger than", fs::file_type::regular,
     [](const std::string& path, size_t limit) {
         std::ofstream(path, std::ios::binary) << std::string(limit + 1, 'x');
     }},
};

class ScoreLibRefusedFileTest : public ScoreLibTest {
protected:
    void Make(const Refused& refused, const std::string& path, size_t limit) {
        refused.make(path, limit);
        // `symlink_status` looks at the link itself; `status` would follow it and report the type
        // of /dev/zero.
        ASSERT_EQ(fs::symlink_status(path).type(), refused.type);
    }
};

TEST_F(ScoreLibRefusedFileTest, LoadSetsItAsideAndTheTableStartsEmpty) {
    // The loads happen in forked children, so this score stays in the parent's table and each
    // child starts with it. Reading -1 there shows that the load emptied the table.
    example_saveScore(24, 1200);
    for (const Refused& refused : REFUSED) {
        SCOPED_TRACE(refused.name);
        Make(refused, scorePath, KESTRUM_SCORE_FILE_MAX_BYTES);
        std::vector<std::string> log;
        {
            // The child inherits the redirected stderr, so its log line lands in the capture file
            // that the parent reads.
            const StderrCapture capture = CaptureStderr();
            EXPECT_EQ(InChild([&] {
                          return example_loadScores(scorePath.c_str()) == 0 &&
                                         example_getScore(24) == -1
                                     ? 0
                                     : 1;
                      }),
                      0);
            log = capture.Lines();
        }
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(scorePath), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(refused.reason), std::string::npos) << log[0];

        const std::vector<std::string> entries = Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(entries[0].starts_with("lumo.data.corrupt-")) << entries[0];
        EXPECT_EQ(fs::symlink_status(directory / entries[0]).type(), refused.type);
        // Clears the directory for the next round, which again expects exactly one entry. For a
        // symlink this removes the link, not its target.
        fs::remove(directory / entries[0]);
    }
}

// The two readers have limits of their own, so the oversized file is made one byte too long for
// the reader at hand. The child reports 1 for any text returned and 0 for null.
TEST_F(ScoreLibRefusedFileTest, ReadersGiveNullAndLeaveItWhereItIs) {
    const struct {
        const char* name;
        size_t limit;
        const char* (*read)(const char*);
    } readers[] = {
        {"example_getData", KESTRUM_SCORE_FILE_MAX_BYTES, example_getData},
        {"example_loadData", KESTRUM_DATA_FILE_MAX_BYTES, example_loadData},
    };
    for (const auto& reader : readers) {
        for (const Refused& refused : REFUSED) {
            SCOPED_TRACE(testing::Message() << reader.name << ", " << refused.name);
            Make(refused, scorePath, reader.limit);
            EXPECT_EQ(InChild([&] { return reader.read(scorePath.c_str()) ? 1 : 0; }), 0);
            EXPECT_EQ(Entries(), std::vector<std::string>{"lumo.data"});
            EXPECT_EQ(fs::symlink_status(scorePath).type(), refused.type);
            fs::remove(scorePath);
        }
    }
}

// An entry that cannot be read is listed like a missing one, with dashes for size and checksum,
// and does not keep the other lines from being written.
TEST_F(ScoreLibRefusedFileTest, FinishCallBackListsThemAsUnreadable) {
    const std::string data1 = scorePath + "1";
    const std::string data2 = scorePath + "2";
    ASSERT_EQ(::mkfifo(scorePath.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", data1);
    std::ofstream(data2, std::ios::binary) << std::string(KESTRUM_DATA_FILE_MAX_BYTES + 1, 'x');
    EXPECT_EQ(InChild([&] {
                  example_finishCallBack(scorePath.c_str(), data1.c_str(), data2.c_str());
                  return 0;
              }),
              0);
    EXPECT_EQ(ReadBytes(scorePath + ".done"),
              "- - " + scorePath + "\n- - " + data1 + "\n- - " + data2 + "\n");
}

// What is written up to its limit is read back; past it, nothing is written at all, since a load
// would set the file aside.
TEST_F(ScoreLibRefusedFileTest, WritesStopAtTheLimitReadsAccept) {
    // A file with an empty note takes 24 bytes plus 8 for each score, so 32 with one score.
    constexpr size_t ONE_SCORE_FILE = 24 + 8;
    // The note fills the rest: limit - 32 bytes of note plus 32 make a file of exactly the limit.
    kestrum_startCallBack(std::string(KESTRUM_SCORE_FILE_MAX_BYTES - ONE_SCORE_FILE, 'n').c_str());
    example_saveScore(24, 1);
    example_writeScores(scorePath.c_str());
    ASSERT_EQ(fs::file_size(scorePath), KESTRUM_SCORE_FILE_MAX_BYTES);
    EXPECT_EQ(example_loadScores(scorePath.c_str()), 1);

    // A second score adds 8 bytes and takes the file over the limit. The refusal shows as one line
    // on stderr, and the load below still counts 1 score, where 2 would mean the new table had
    // been written.
    example_saveScore(25, 2);
    {
        const StderrCapture capture = CaptureStderr();
        example_writeScores(scorePath.c_str());
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
    EXPECT_EQ(example_loadScores(scorePath.c_str()), 1) << "the old file is kept";

    const std::string dataPath = scorePath + "2";
    // The limit counts the bytes of the text alone: a text of exactly that size is saved and read
    // back, one byte more gives -1 and leaves the earlier file unchanged.
    const std::string text(KESTRUM_DATA_FILE_MAX_BYTES, 'd');
    ASSERT_EQ(example_saveData(dataPath.c_str(), text.c_str()), 0);
    EXPECT_EQ(Take(example_loadData(dataPath.c_str())), text);
    EXPECT_EQ(example_saveData(dataPath.c_str(), (text + "d").c_str()), -1);
    EXPECT_EQ(ReadBytes(dataPath), text);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"lumo.data", "lumo.data2"}));
}

}  // namespace
}  // namespace lumo::test
