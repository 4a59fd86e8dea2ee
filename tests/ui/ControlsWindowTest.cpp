#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// The controls in a real SDL window under Xvfb, dragged and clicked by xdotool as a person
// would: the window fills the 800x400 screen, so the screen's pixels are the window's.
TEST(ControlsWindow, TheControlsAnswerRealDragsAndClicks) {
    if (std::system("command -v xvfb-run > /dev/null && command -v xdotool > /dev/null") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    const fs::path window =
        fs::read_symlink("/proc/self/exe").parent_path() / "lumo_controls_window";
    const fs::path authority =
        fs::temp_directory_path() / ("lumo-controls-xauth-" + std::to_string(getpid()));
    // Pressed a quarter along the slider, dragged past its right end and back to three
    // quarters, released; then a click on the toggle and one on the last entry.
    const std::string person =
        "sleep 0.3; xdotool mousemove 300 100 mousedown 1; sleep 0.3; "
        "xdotool mousemove 750 110; sleep 0.3; xdotool mousemove 500 100; sleep 0.3; "
        "xdotool mouseup 1; sleep 0.3; xdotool mousemove 400 200 click 1; sleep 0.3; "
        "xdotool mousemove 560 300 click 1; sleep 0.3; xdotool key Escape";
    // Its stdout is the events; its log goes on to stderr.
    const std::string script =
        "sh -c 'log=$(mktemp); \"$0\" > \"$log\" 2> \"$log.err\" & window=$!; "
        "until grep -q ready \"$log\" || ! kill -0 $window 2> /dev/null; do sleep 0.05; done; " +
        person +
        "; wait $window; status=$?; cat \"$log\"; cat \"$log.err\" >&2; "
        "rm -f \"$log\" \"$log.err\"; exit $status'";
    const lumo::test::CommandResult run =
        lumo::test::RunCommand("xvfb-run -a -f " + authority.string() +
                               " -s '-screen 0 800x400x24' " + script + " " + window.string());
    fs::remove(authority);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "ready\nslider 0.25\nslider 1.00\nslider 0.75\ntoggle on\nmode 2\n");
}

}  // namespace
