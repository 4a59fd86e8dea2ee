#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using lumo::test::CommandResult;

fs::path ScratchDirectory() {
    return fs::temp_directory_path() / ("lumo-player-" + std::to_string(getpid()));
}

// Runs the real player beside this test binary in a scratch data directory, headless unless
// the launcher (such as xvfb-run) gives it a display.
// Its output holds stdout and stderr together.
CommandResult RunPlayer(const std::string& arguments, const std::string& launcher = "",
                        const std::function<void(const fs::path&)>& prepareData = {}) {
    const fs::path player = fs::read_symlink("/proc/self/exe").parent_path() / "lumo3d";
    const fs::path data = ScratchDirectory();
    fs::remove_all(data);
    if (prepareData) prepareData(data);
    const std::string command = launcher + " " + player.string() +
                                (launcher.empty() ? " --headless" : " --window") + " --data-dir " +
                                data.string() + " " + arguments + " 2>&1";
    return lumo::test::RunCommand(command);
}

TEST(PlayerRun, EndsWithTheDocumentedExitCodeAndSaysWhy) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"--timeout 300", 0, "scene 'Saltmere' is not built yet: the run ends here"},
        {"--load-type 1 --timeout 30", 0, "scene 'Saltmere' is not built yet"},
        {"--load-type 8 --timeout 60", 0, "lumo3d: the run is finished"},
        {"--load-type 640 --timeout 30", 4,
         "load type 640 selects no test: the welcome scene stays"},
        {"--load-type 2 --timeout 0.05", 3, "the run did not end within 0.05 s"},
        {"--screen 12", 2, "--screen takes WIDTHxHEIGHT"},
        {"--screen 65536x64", 2, "screen 65536x64 is larger than this GPU renders: at most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult run = RunPlayer(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        fs::remove_all(ScratchDirectory());
        if (c.exitCode != 2) {
            // The device line: GPU name | API version.
            EXPECT_NE(run.output.find("| OpenGL ES 3.2"), std::string::npos) << run.output;
        }
    }
}

TEST(PlayerRun, AnErrorInARunControllerEndsTheRunWithItsMessage) {
    // The settings file cannot be replaced while a directory has its name.
    const CommandResult run = RunPlayer("--timeout 30", "", [](const fs::path& data) {
        fs::create_directories(data / "settings.txt");
    });
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("lumo3d: OnLoadWelcome.Start: Settings: cannot save"),
              std::string::npos)
        << run.output;
    fs::remove_all(ScratchDirectory());
}

TEST(PlayerRun, RunsInAWindowAndWritesTheLastFrame) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path screenshot =
        fs::temp_directory_path() / ("lumo-window-" + std::to_string(getpid()) + ".png");
    const CommandResult run =
        RunPlayer("--load-type 16 --timeout 60 --screenshot " + screenshot.string(),
                  "xvfb-run -a -s '-screen 0 1280x720x24'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("lumo3d: the run is finished"), std::string::npos) << run.output;
    std::FILE* png = std::fopen(screenshot.c_str(), "rb");
    ASSERT_NE(png, nullptr) << run.output;
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, png), 8u);
    std::fclose(png);
    EXPECT_EQ(signature[1], 'P');
    EXPECT_GT(fs::file_size(screenshot), 1000u);  // a whole 1280x720 frame, not an empty image
    fs::remove(screenshot);
    fs::remove_all(ScratchDirectory());
}

TEST(PlayerRun, TheWelcomeButtonsAnswerTheMouseInAWindow) {
    if (std::system("command -v xvfb-run > /dev/null && command -v xdotool > /dev/null") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    struct Case {
        const char* button;
        int y;  // pixels from the top of the 1600x900 screen the window fills
        const char* says;
        const char* neverSays;
    };
    const Case cases[] = {
        {"ButtonStart", 410, "scene 'Saltmere' is not built yet", "did not end"},
        {"ButtonExit", 510, "####-## start", "Brinefall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Load type 256 keeps the welcome scene up with its buttons; once the player says it
        // has started, xdotool clicks one as fast as a person can.
        const std::string clicker =
            "sh -c 'LUMO=\"$0\"; shift; log=$(mktemp); \"$LUMO\" \"$@\" > \"$log\" 2>&1 & "
            "player=$!; "
            "until grep -q \"####-## start\" \"$log\" || ! kill -0 $player 2> /dev/null; do "
            "sleep 0.05; done; "
            "xdotool mousemove 800 " +
            std::to_string(c.y) +
            " click 1; "
            "wait $player; status=$?; cat \"$log\"; rm -f \"$log\"; exit $status'";
        const CommandResult run = RunPlayer("--load-type 256 --timeout 300",
                                            "xvfb-run -a -s '-screen 0 1600x900x24' " + clicker);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(c.neverSays), std::string::npos) << run.output;
    }
    fs::remove_all(ScratchDirectory());
}

}  // namespace
