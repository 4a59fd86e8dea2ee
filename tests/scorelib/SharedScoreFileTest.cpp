#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ScoreLibFixture.h"
#include "scorelib/kestrum3d.h"

namespace lumo::test {
namespace {

namespace fs = std::filesystem;

using SharedScoreFileTest = ScoreLibTest;

// Two processes store their scores one by one into one file, each load, save and write as a
// run stores a score: every score of both is in the file at the end.
TEST_F(SharedScoreFileTest, TwoWritersAtOnceLoseNothing) {
    constexpr int SCORES = 1000;
    constexpr int WRITERS = 2;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < WRITERS; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < SCORES; ++i) {
                const int uid = writer * SCORES + i;
                example_loadScores(scorePath.c_str());
                example_saveScore(uid, uid + 7);
                example_writeScores(scorePath.c_str());
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }
    for (const pid_t writer : writers) {
        int status = -1;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_EQ(example_loadScores(scorePath.c_str()), WRITERS * SCORES);
    for (int uid = 0; uid < WRITERS * SCORES; ++uid) ASSERT_EQ(example_getScore(uid), uid + 7);
    EXPECT_EQ(Entries(), std::vector<std::string>{"lumo.data"});
}

// A score file this process may not read keeps every score it holds: no write replaces it with
// a table of the new score alone, and stderr says why.
TEST_F(SharedScoreFileTest, AScoreFileThatCannotBeReadIsLeftAlone) {
    example_saveScore(24, 1200);
    example_saveScore(30, 900);
    example_writeScores(scorePath.c_str());
    const std::string stored = ReadBytes(scorePath);
    ASSERT_EQ(::chmod(scorePath.c_str(), 0), 0);
    // Root reads whatever the mode says: the child gives its rights up first.
    constexpr uid_t NOBODY = 65534;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(directory.c_str(), NOBODY, NOBODY), 0);
        ASSERT_EQ(::chown(scorePath.c_str(), NOBODY, NOBODY), 0);
    }
    std::vector<std::string> log;
    {
        const StderrCapture capture = CaptureStderr();
        const int status = InChild([&] {
            if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) return 10;
            if (example_loadScores(scorePath.c_str()) != -1) return 11;
            example_saveScore(21, 5);
            example_writeScores(scorePath.c_str());
            return 0;
        });
        EXPECT_EQ(status, 0);
        log = capture.Lines();
    }
    ASSERT_EQ(::chmod(scorePath.c_str(), 0644), 0);
    EXPECT_EQ(ReadBytes(scorePath), stored);
    ASSERT_EQ(log.size(), 2u) << testing::PrintToString(log);
    for (const std::string& line : log) {
        EXPECT_NE(line.find("cannot open " + scorePath +
                            ": Permission denied; the score file is "
                            "left alone, and no score is stored in it"),
                  std::string::npos)
            << line;
    }
    EXPECT_EQ(log[1].find("kestrum3d: example_writeScores: "), 0u) << log[1];
}

// Every file the library writes is as private as its folder, whatever is already there.
TEST_F(SharedScoreFileTest, NewFilesAreAsPrivateAsTheirFolder) {
    const mode_t umask = ::umask(022);
    for (const auto& [folder, expected] : {std::pair{0755, 0644}, std::pair{0700, 0600}}) {
        ASSERT_EQ(::chmod(directory.c_str(), folder), 0);
        example_writeScores(scorePath.c_str());
        EXPECT_EQ(example_saveData((scorePath + "2").c_str(), "a=1\n"), 0);
        for (const std::string& file : {scorePath, scorePath + "2"}) {
            struct stat status {};
            ASSERT_EQ(::stat(file.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, static_cast<mode_t>(expected)) << file;
        }
    }
    ::umask(umask);
}

}  // namespace
}  // namespace lumo::test
