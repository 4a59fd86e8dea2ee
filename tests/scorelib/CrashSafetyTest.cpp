#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "ScoreLibFixture.h"
#include "scorelib/kestrum3d.h"

namespace lumo::test {
namespace {

constexpr int SCORES = 200;
// A kill lands inside the few microseconds of an actual write only now and then; fifty kills
// catch an in-place writer every time and still take well under a second.
constexpr int KILLS = 50;

void WriteTable(const std::string& path, int base) {
    example_resetScores();
    for (int uid = 1; uid <= SCORES; ++uid) example_saveScore(uid, base + uid);
    example_writeScores(path.c_str());
}

// The base of the table now loaded, or -1 when it is neither whole table.
int LoadedTable(const std::string& path) {
    if (example_loadScores(path.c_str()) != SCORES) return -1;
    const int base = example_getScore(1) - 1;
    for (int uid = 1; uid <= SCORES; ++uid) {
        if (example_getScore(uid) != base + uid) return -1;
    }
    return base;
}

// Kills the writer however the test ends.
class Writer {
public:
    explicit Writer(pid_t child) : pid(child) {}
    ~Writer() { Kill(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid;
};

using CrashSafetyTest = ScoreLibTest;

TEST_F(CrashSafetyTest, KilledWriterLeavesOneWholeTable) {
    constexpr int A = 10000;
    constexpr int B = 20000;
    WriteTable(scorePath, A);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicroseconds(0, 2000);

    for (int attempt = 0; attempt < KILLS; ++attempt) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            WriteTable(scorePath, B);
            [[maybe_unused]] const ssize_t told = ::write(ready[1], "w", 1);
            ::close(ready[1]);
            for (;;) {
                WriteTable(scorePath, A);
                WriteTable(scorePath, B);
            }
        }
        Writer writer(child);
        ::close(ready[1]);
        pollfd readable{ready[0], POLLIN, 0};
        char written = 0;
        ASSERT_EQ(::poll(&readable, 1, 5000), 1) << "the writer never finished a write";
        ASSERT_EQ(::read(ready[0], &written, 1), 1);
        ::close(ready[0]);
        const int delay = delayMicroseconds(random);
        ::usleep(static_cast<useconds_t>(delay));
        writer.Kill();

        SCOPED_TRACE(testing::Message() << "killed " << delay << " us into the loop");
        const int loaded = LoadedTable(scorePath);
        EXPECT_TRUE(loaded == A || loaded == B) << loaded;
        for (const std::string& name : Entries()) {
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        }
    }

    // Whatever temporary files the kills left, the next write and load are whole, and the
    // temporaries of the killed writers are cleared.
    WriteTable(scorePath, 30000);
    EXPECT_EQ(LoadedTable(scorePath), 30000);
    for (const std::string& name : Entries())
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

}  // namespace
}  // namespace lumo::test
