#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../run/RunFixture.h"
#include "app/Progress.h"
#include "app/RunLog.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using lumo::Log;
using lumo::player::Progress;
using lumo::player::RunLog;
using lumo::test::ReadText;
using lumo::test::TemporaryDirectory;

struct Console {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    ~Console() {
        std::fclose(stream);
        std::free(buffer);
    }
    std::string Text() {
        std::fflush(stream);
        return std::string(buffer, size);
    }
};

void LogALittle() {
    Log::Info("####-## start");
    Log::Warning("Prefab is missing reference to arm physics, searching manually");
    Log::Error("lumo3d: the run did not end within 0.05 s (scene 'Brinefall')");
    Log::Info(" ochrevaleInfo = ");
}
constexpr const char* LOGGED =
    "####-## start\n"
    "Prefab is missing reference to arm physics, searching manually\n"
    "lumo3d: the run did not end within 0.05 s (scene 'Brinefall')\n"
    " ochrevaleInfo = \n";

// Whatever stands at the log's name is replaced by this run's log, never written through: an
// earlier run's log, a link to another file, a FIFO (which would block an open for writing).
TEST(RunLog, ReplacesWhatStandsAtItsNameAndKeepsEveryLineWordForWord) {
    struct Case {
        const char* name;
        std::function<void(const TemporaryDirectory&)> plant;
    };
    const Case cases[] = {
        {"an earlier log",
         [](const TemporaryDirectory& d) {
             std::ofstream(d.File("lumo3d.log")) << "an earlier run's line\n";
         }},
        {"a link",
         [](const TemporaryDirectory& d) {
             std::ofstream(d.File("other")) << "not the log's\n";
             fs::create_symlink(d.File("other"), d.File("lumo3d.log"));
         }},
        {"a FIFO",
         [](const TemporaryDirectory& d) { ::mkfifo(d.File("lumo3d.log").c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory data;
        c.plant(data);
        lumo::test::LogCapture before;  // the sink the log replaces, and gives back
        Console console;
        {
            RunLog log(data.File("lumo3d.log"), console.stream);
            EXPECT_EQ(log.Path(), data.File("lumo3d.log"));
            LogALittle();
            // Each line is in the file as soon as it is logged.
            EXPECT_EQ(ReadText(data.File("lumo3d.log")), LOGGED);
        }
        EXPECT_EQ(console.Text(), LOGGED);
        EXPECT_TRUE(before.Lines().empty());
        Log::Info("after the run");
        EXPECT_EQ(before.Lines().size(), 1u);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data.File("lumo3d.log"))));
        // As private as its folder, which mkdtemp made for its owner only.
        EXPECT_EQ((fs::status(data.File("lumo3d.log")).permissions() & fs::perms::all),
                  fs::perms::owner_read | fs::perms::owner_write);
        if (fs::exists(data.File("other"))) {
            EXPECT_EQ(ReadText(data.File("other")), "not the log's\n");
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(data.path), fs::directory_iterator()),
                  fs::exists(data.File("other")) ? 2 : 1)
            << "no temporary left behind";
    }
}

TEST(RunLog, WithoutItsFileTheLinesStillReachTheConsole) {
    TemporaryDirectory data;
    const std::string path = data.File("missing/lumo3d.log");
    Console console;
    {
        RunLog log(path, console.stream);
        EXPECT_EQ(log.Path(), "");
        LogALittle();
    }
    EXPECT_EQ(console.Text(), "lumo3d: cannot create the log " + path +
                                  ": No such file or directory; its lines go to stderr only\n" +
                                  LOGGED);
}

// On a terminal a log line must not run on from the live progress line: it goes above it, and
// the live line is shown again below.
TEST(RunLog, LinesGoAboveTheLiveProgressLine) {
    TemporaryDirectory data;
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal);
        Console console;
        Progress progress(console.stream, terminal);
        RunLog log(data.File("lumo3d.log"), console.stream);
        log.KeepAbove(&progress);
        progress.Show(0.0, "PhysX: loading");
        Log::Info("####-## start");
        log.KeepAbove(nullptr);
        EXPECT_EQ(console.Text(), terminal ? "\rPhysX: loading\033[K\r\033[K####-## start\n"
                                             "PhysX: loading\033[K"
                                           : "lumo3d: progress: PhysX: loading\n####-## start\n");
    }
}

}  // namespace
