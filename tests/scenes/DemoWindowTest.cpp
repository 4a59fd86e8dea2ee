#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"
#include "support/TestPictures.h"
#include "support/XvfbScreen.h"

namespace {

namespace fs = std::filesystem;
using lumo::gfx::PngImage;

constexpr int WIDTH = 960, HEIGHT = 540;

struct Box {
    int left, top, right, bottom;  // pixels of the top-down screen
};
// The controls' column and the scene right of it.
constexpr Box CONTROLS{0, 0, 240, 300};
constexpr Box SCENE{260, 0, WIDTH, HEIGHT / 2};

template <class Test>
int CountPixels(const PngImage& screen, Box box, Test test) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const unsigned char* p = screen.rgba.data() + (std::size_t(y) * screen.width + x) * 4;
            count += test(p[0], p[1], p[2]);
        }
    return count;
}

// The mean of |a - b| over the box's channels, 0..255.
double MeanDifference(const PngImage& a, const PngImage& b, Box box) {
    double sum = 0.0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (std::size_t(y) * a.width + x) * 4 + c;
                sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
            }
    return sum / (3.0 * (box.right - box.left) * (box.bottom - box.top));
}

// The demo in a real window under Xvfb, driven by xdotool as a person would, its screen read from
// Xvfb's frame buffer. Each wait counts the player's progress lines (at most one a second, each
// after a frame), so a slow machine gets the frames it needs.
TEST(DemoWindow, TheDemoAnswersItsControlsAndKeysAndEscapeQuits) {
    if (std::system("command -v xvfb-run > /dev/null && command -v xdotool > /dev/null") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    const fs::path work = lumo::test::TestPicture("demo-window");
    fs::remove_all(work);
    fs::create_directories(work / "fb");
    const fs::path player = fs::read_symlink("/proc/self/exe").parent_path() / "lumo3d";
    const std::string w = work.string();
    // Past the splash; the free camera holds still; the time slider from the evening to its
    // dawn end; R twice, recording; the locked view of the seastar; C, W held, C; the controls
    // left alone.
    const std::string person =
        "frames 8; xdotool mousemove 124 219 click 1; frames 3; shot evening; "
        "xdotool mousemove 196 52 mousedown 1; frames 1; xdotool mousemove 100 52; frames 1; "
        "xdotool mousemove 16 52; frames 1; xdotool mouseup 1; frames 4; shot dawn; "
        "xdotool key r; frames 2; xdotool key r; frames 1; "
        "xdotool mousemove 196 219 click 1; frames 2; shot locked; "
        "xdotool key c; frames 2; shot flying; xdotool keydown w; frames 2; xdotool keyup w; "
        "frames 1; shot flown; xdotool key c; frames 8; shot faded; xdotool key Escape";
    const std::string script =
        "sh -c 'log=" + w +
        "/log; \"$0\" \"$@\" > \"$log\" 2>&1 & player=$!; "
        "lines() { grep -c \"Demo: running\" \"$log\"; }; "
        "frames() { n=$(( $(lines) + $1 )); until [ $(lines) -ge $n ] || ! kill -0 $player "
        "2> /dev/null; do sleep 0.1; done; }; "
        "shot() { cp " +
        w + "/fb/Xvfb_screen0 " + w + "/$1.xwd; }; " + person +
        "; wait $player; status=$?; cat \"$log\"; exit $status'";
    const fs::path authority =
        fs::temp_directory_path() / ("lumo-demo-xauth-" + std::to_string(getpid()));
    const lumo::test::CommandResult run = lumo::test::RunCommand(
        "xvfb-run -a -f " + authority.string() + " -s '-screen 0 " + std::to_string(WIDTH) + "x" +
        std::to_string(HEIGHT) + "x24 -fbdir " + w + "/fb' " + script + " " + player.string() +
        " --window --scene Demo --screen " + std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) +
        " --timeout 300 --data-dir " + w + "/data");
    fs::remove(authority);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("the demo ran for"), std::string::npos) << "Escape did not quit";
    EXPECT_FALSE(fs::exists(work / "data/results.json")) << "a demo measures nothing";
    // The recording and the clicks are kept in the data directory.
    const auto samples = [&](const char* file) {
        std::ifstream saved(work / "data" / file);
        const nlohmann::json list = nlohmann::json::parse(saved, nullptr, false);
        return list.is_object() && list["DataPoints"].is_array() ? list["DataPoints"].size() : 0;
    };
    EXPECT_GE(samples("ListOfCameraData.json"), 2u);
    EXPECT_GE(samples("MyDataList.json"), 3u);

    std::map<std::string, PngImage> shots;
    for (const char* name : {"evening", "dawn", "locked", "flying", "flown", "faded"}) {
        shots[name] = lumo::test::ReadXvfbScreen(work / (std::string(name) + ".xwd"));
        ASSERT_EQ(shots[name].width, WIDTH) << name << "\n" << run.output;
        lumo::test::WriteScreenPng(work / (std::string(name) + ".png"), shots[name]);
    }
    const auto brightness = [](const PngImage& screen) {
        return CountPixels(screen, SCENE, [](int r, int g, int b) { return r + g + b > 540; });
    };
    const auto seastar = [](int r, int g, int b) { return r > 60 && r > 2 * g && r > 2 * b; };
    const auto controlBlue = [](int r, int g, int b) { return b > 170 && r < 90 && g < 150; };
    // The sun goes down to the dawn horizon: the sky and the town darken.
    EXPECT_GT(brightness(shots["evening"]), brightness(shots["dawn"]) + 5000);
    // The locked view has the seastar in the middle, on grey cobbles.
    EXPECT_GT(CountPixels(shots["locked"], {300, 150, 660, 400}, seastar), 2000);
    // C shows the flying camera; W flies it forward.
    EXPECT_GT(MeanDifference(shots["locked"], shots["flying"], SCENE), 20.0);
    EXPECT_GT(MeanDifference(shots["flying"], shots["flown"], SCENE), 5.0);
    // Left alone, the controls fade out.
    EXPECT_GT(CountPixels(shots["locked"], CONTROLS, controlBlue), 2000);
    EXPECT_LT(CountPixels(shots["faded"], CONTROLS, controlBlue), 100);
    for (const char* dump : {"fb", "data"}) fs::remove_all(work / dump);
    for (const auto& [name, shot] : shots) fs::remove(work / (name + ".xwd"));
}

}  // namespace
