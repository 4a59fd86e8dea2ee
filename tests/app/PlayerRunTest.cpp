#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../run/RunFixture.h"
#include "engine/gfx/Png.h"
#include "run/BenchmarkLib.h"
#include "support/RunCommand.h"
#include "support/TestPictures.h"
#include "support/XvfbScreen.h"

namespace {

namespace fs = std::filesystem;
using lumo::test::CommandResult;

fs::path ScratchDirectory() {
    return fs::temp_directory_path() / ("lumo-player-" + std::to_string(getpid()));
}

// The X authority file of VirtualScreen.
fs::path XAuthority() {
    return fs::temp_directory_path() / ("lumo-xauth-" + std::to_string(getpid()));
}

// xvfb-run with a virtual screen of that size and an X authority file of ours: the temporary
// folder xvfb-run would make for it fails to go now and then under a parallel ctest, and
// xvfb-run then replaces the player's exit code with its own.
std::string VirtualScreen(const char* size, const std::string& serverOptions = "") {
    return "xvfb-run -a -f " + XAuthority().string() + " -s '-screen 0 " + size + "x24 " +
           serverOptions + "'";
}

nlohmann::json ReadResults(const fs::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}

// The command that runs the real player beside this test binary in the scratch data directory,
// headless unless the launcher (such as xvfb-run) gives it a display.
std::string PlayerCommand(const std::string& arguments, const std::string& launcher = "") {
    const fs::path player = fs::read_symlink("/proc/self/exe").parent_path() / "lumo3d";
    return launcher + " " + player.string() + (launcher.empty() ? " --headless" : " --window") +
           " --data-dir " + ScratchDirectory().string() + " " + arguments;
}

// Runs the player in a fresh scratch data directory; its output holds stdout and stderr
// together.
CommandResult RunPlayer(const std::string& arguments, const std::string& launcher = "",
                        const std::function<void(const fs::path&)>& prepareData = {}) {
    fs::remove_all(ScratchDirectory());
    if (prepareData) prepareData(ScratchDirectory());
    return lumo::test::RunCommand(PlayerCommand(arguments, launcher) + " 2>&1");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each case of the command line, and of the paths it names, as a user meets it: the exit code
// and the message. Paths that cannot be written fail at start, before anything is rendered.
TEST(PlayerRun, EndsWithTheDocumentedExitCodeAndSaysWhy) {
    const fs::path data = ScratchDirectory();
    const auto plantFifo = [](const fs::path& at) {
        fs::create_directories(at.parent_path());
        ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
    };
    const auto plantDevice = [](const fs::path& at) {
        fs::create_directories(at.parent_path());
        ASSERT_EQ(::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);  // /dev/null's
    };
    const std::string scenes =
        "Welcome, LoadingBrinefall, Brinefall, LoadingSaltmere, Saltmere, PhysX, Demo";
    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
        bool rendered = true;  // the device line comes before the message
        std::function<void(const fs::path&)> prepare = {};
        std::string launcher = "";
    };
    const Case cases[] = {
        {"--load-type 8 --timeout 60", 0, "lumo3d: the run is finished"},
        {"--load-type 640 --timeout 30", 4,
         "load type 640 selects no test: the welcome scene stays"},
        {"--load-type 2 --timeout 0.05", 3, "the run did not end within 0.05 s"},
        // The demo has no end: its time-out is one.
        {"--scene Demo --timeout 20", 0, "lumo3d: the demo ran for 20 s"},
        {"--help", 0,
         "                      Welcome, LoadingBrinefall, Brinefall, LoadingSaltmere,\n"
         "                      Saltmere, PhysX, Demo\n",
         false},
        {"--screen 12", 2, "--screen takes WIDTHxHEIGHT", false},
        {"--repeat 0", 2, "--repeat takes a number of rounds, 1 or more (got '0')", false},
        {"--screenshot --quiet", 2, "lumo3d: --screenshot needs a value, not the option '--quiet'",
         false},
        // Too large for the format and for this GPU: the same kind of message.
        {"--screen 70000x64", 2,
         "lumo3d: screen 70000x64 is larger than any GPU renders: at most 65536x65536\n"
         "Try 'lumo3d --help'.",
         false},
        {"--screen 65536x64", 2,
         "lumo3d: screen 65536x64 is larger than this GPU renders: at most ", false},
        {"--scene Harbour --timeout 30", 2,
         "lumo3d: --scene: there is no scene named 'Harbour'; the scenes are " + scenes, false},
        {"--device-profile /nonexistent/phone.json --timeout 30", 2,
         "--device-profile /nonexistent/phone.json: no such file"},
        {"--results /nonexistent/r.json", 2,
         "lumo3d: --results /nonexistent/r.json: no folder /nonexistent: No such file or directory",
         false},
        {"--save-cubemap /nonexistent/c.png", 2,
         "lumo3d: --save-cubemap /nonexistent/c.png: no folder /nonexistent: No such file or "
         "directory",
         false},
        {"--report /proc/version/report", 2,
         "lumo3d: --report /proc/version/report: /proc/version is not a folder", false},
        {"--results " + (data / "out/null").string(), 2,
         "lumo3d: --results " + (data / "out/null").string() + ": " + (data / "out/null").string() +
             " exists and is not a regular file",
         false, [&](const fs::path& d) { plantDevice(d / "out/null"); }},
        {"--report " + (data / "report").string(), 2,
         "lumo3d: --report " + (data / "report").string() + ": " +
             (data / "report/fishEyeScore.png").string() + " exists and is not a regular file",
         false, [&](const fs::path& d) { plantFifo(d / "report/fishEyeScore.png"); }},
        {"--timeout 30", 2,
         "lumo3d: data directory " + data.string() + ": " + (data / "settings.txt").string() +
             " exists and is not a regular file",
         false, [&](const fs::path& d) { plantFifo(d / "settings.txt"); }},
        {"--timeout 30",
         1,
         "lumo3d: no display: use --headless",
         false,
         {},
         "env -u DISPLAY -u WAYLAND_DISPLAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult run = RunPlayer(c.arguments, c.launcher, c.prepare);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        fs::remove_all(ScratchDirectory());
        // The device line: GPU name | API version.
        EXPECT_EQ(run.output.find("| OpenGL ES 3.2") != std::string::npos, c.rendered)
            << run.output;
    }
}

// SIGTERM and SIGINT end the run as a pause does, once the fish-eye score is stored: the
// results file says it is incomplete and why, and keeps what was measured. The data directory
// is private, so every file the run writes there is too, and a killed writer's leftover
// temporary is gone, while a file that merely looks like one stays.
TEST(PlayerRun, AStopSignalEndsTheRunAsAPauseDoes) {
    for (const char* signal : {"TERM", "INT"}) {
        SCOPED_TRACE(signal);
        const std::string stopper =
            std::string(
                "sh -c 'log=$(mktemp); \"$0\" \"$@\" > \"$log\" 2>&1 & player=$!; "
                "until grep -q \"fishEyeScore: \" \"$log\" || ! kill -0 $player 2> "
                "/dev/null; do sleep 0.05; done; kill -") +
            signal +
            " $player; wait $player; status=$?; cat \"$log\"; rm -f \"$log\"; exit $status'";
        const CommandResult run = RunPlayer(
            "--headless --load-type 796 --timeout 90 --quiet", stopper, [](const fs::path& data) {
                fs::create_directories(data);
                fs::permissions(data, fs::perms::owner_all);
                std::ofstream(data / "results.json.tmp-999999-0123456789abcdef");
                std::ofstream(data / "notes.tmp-mine");
            });
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
        ASSERT_TRUE(results.is_object()) << run.output;
        EXPECT_EQ(results["complete"], false);
        EXPECT_EQ(results["endReason"], std::string("the run was stopped by SIG") + signal);
        ASSERT_FALSE(results["tests"].empty()) << results.dump(2);
        EXPECT_EQ(results["tests"][0]["name"], "fishEyeScore");
        EXPECT_EQ(results["tests"][0]["finished"], true);
        EXPECT_NE(run.output.find("\nFish-Eye Lens (fishEyeScore)  "), std::string::npos)
            << "the final table";
        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(ScratchDirectory())) {
            files.push_back(entry.path().filename());
            if (files.back() == "notes.tmp-mine") continue;
            EXPECT_EQ(entry.status().permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write)
                << entry.path();
        }
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files,
                  (std::vector<std::string>{"history.sqlite", "lumo.data", "lumo3d.log",
                                            "notes.tmp-mine", "results.json", "settings.txt"}));
        fs::remove_all(ScratchDirectory());
    }
}

// Both image tests with their scores stored and the report printed: on llvmpipe's fragment
// paths, and posing as a Mali GPU, whose family the compute paths are for. The module's report
// names the GPU it decided as; the final table says what did the work.
TEST(PlayerRun, TheImageTestsRunOnEitherPathAndStoreTheirScores) {
    struct Case {
        const char* profile;
        const char* says;
        const char* deviceLine;
    };
    const Case cases[] = {{"", "devicename=llvmpipe", "\ndevice: llvmpipe"},
                          {R"({"graphicsDeviceName": "Mali-G76", "graphicsDeviceVendor": "ARM"})",
                           "devicename=Mali-G76", "| posed as Mali-G76 (ARM)\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        const fs::path profile =
            fs::temp_directory_path() / ("lumo-profile-" + std::to_string(getpid()) + ".json");
        std::ofstream(profile) << c.profile;
        // 4 | 8 | 16, the debug lines (256), no buttons (512).
        const std::string arguments =
            std::string("--load-type 796 --timeout 90") +
            (*c.profile ? " --device-profile " + profile.string() : std::string());
        const CommandResult run = RunPlayer(arguments);
        fs::remove(profile);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.deviceLine), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("lumo3d: the run is finished"), std::string::npos);
        // What each test logged is what the score file holds (a slow build may well score 0).
        using Kestrum::Benchmark::BenchmarkLib;
        BenchmarkLib::ResetForTests();
        ASSERT_GT(BenchmarkLib::LoadScore((ScratchDirectory() / "lumo.data").string()), 0);
        for (const auto& [name, item] :
             {std::pair{"fishEyeScore", 21}, std::pair{"blurScore", 22}}) {
            const std::string line = std::string("BenchmarkProfiler.") + name + ": ";
            const std::size_t at = run.output.find(line);
            ASSERT_NE(at, std::string::npos) << line << run.output;
            EXPECT_EQ(BenchmarkLib::GetScore(item), std::stoi(run.output.substr(at + line.size())));
        }
        fs::remove_all(ScratchDirectory());
    }
}

// The image tests with the results file and the report: the file's scores are the score
// file's, the report folder holds the page and both pictures; a link planted at a picture's name
// is replaced, not written through. Standard output is the result: the table and where the files
// are; the log lines go to stderr and, word for word, to the log.
TEST(PlayerRun, WritesTheResultsFileTheReportAndTheFinalTable) {
    const fs::path report =
        fs::temp_directory_path() / ("lumo-run-report-" + std::to_string(getpid()));
    const fs::path errors =
        fs::temp_directory_path() / ("lumo-run-stderr-" + std::to_string(getpid()));
    fs::remove_all(report);
    fs::create_directories(report);
    const fs::path victim = report / "victim.txt";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, report / "fishEyeScore.png");
    fs::remove_all(ScratchDirectory());
    const CommandResult run = lumo::test::RunCommand(
        PlayerCommand("--load-type 796 --timeout 90 --report " + report.string()) + " 2> " +
        errors.string());
    const std::string stderrText = lumo::test::ReadText(errors.string());
    fs::remove(errors);
    EXPECT_EQ(run.exitCode, 0) << run.output << stderrText;
    EXPECT_EQ(lumo::test::ReadText(victim.string()), "precious");
    EXPECT_EQ(fs::symlink_status(report / "fishEyeScore.png").type(), fs::file_type::regular);
    EXPECT_NE(stderrText.find("lumo3d: progress: image tests: Fish-Eye Lens (fishEyeScore)"),
              std::string::npos)
        << stderrText;
    // The image tests go by their display names, with their score names beside them.
    const std::vector<std::string> out = Lines(run.output);
    ASSERT_GE(out.size(), 9u) << run.output;
    EXPECT_EQ(out[0].rfind("test                          score", 0), 0u) << run.output;
    EXPECT_EQ(out[1].rfind("Fish-Eye Lens (fishEyeScore)  ", 0), 0u) << run.output;
    EXPECT_EQ(out[2].rfind("Image Blur (blurScore)  ", 0), 0u) << run.output;
    EXPECT_EQ(out[3].rfind("overall score: none; not measured: Brinefall, Saltmere", 0), 0u)
        << run.output;
    EXPECT_EQ(out[4].rfind("device: llvmpipe", 0), 0u) << run.output;
    const std::vector<std::string> files(out.end() - 4, out.end());
    const std::string history = (ScratchDirectory() / "history.sqlite").string();
    EXPECT_EQ(files,
              (std::vector<std::string>{
                  "results: " + (ScratchDirectory() / "results.json").string(),
                  "report: " + (report / "index.html").string(), "history: run 1 in " + history,
                  "log: " + (ScratchDirectory() / "lumo3d.log").string()}));

    // The log holds the module's lines and the player's, none of them on stdout, each on stderr
    // in the same order; the progress stays on stderr.
    const std::string log = lumo::test::ReadText((ScratchDirectory() / "lumo3d.log").string());
    for (const char* line : {"####-## start\n", "\nBenchmarkProfiler.fishEyeScore: ",
                             "\nshaderlevel=50\n", "\nlumo3d: the run is finished\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_EQ(log.find("progress"), std::string::npos) << log;
    const std::vector<std::string> errorLines = Lines(stderrText);
    auto next = errorLines.begin();
    for (const std::string& line : Lines(log)) {
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        next = std::find(next, errorLines.end(), line);
        ASSERT_NE(next, errorLines.end()) << line << "\n" << stderrText;
        EXPECT_EQ(run.output.find(line), std::string::npos) << line;
    }

    const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
    ASSERT_TRUE(results.is_object()) << run.output;
    EXPECT_EQ(results["schemaVersion"], 1);
    EXPECT_EQ(results["complete"], true);
    EXPECT_EQ(results["overallScore"]["counted"],
              nlohmann::json::parse(R"(["fishEyeScore", "blurScore"])"));
    using Kestrum::Benchmark::BenchmarkLib;
    BenchmarkLib::ResetForTests();
    ASSERT_GT(BenchmarkLib::LoadScore((ScratchDirectory() / "lumo.data").string()), 0);
    ASSERT_EQ(results["tests"].size(), 2u) << results.dump(2);
    EXPECT_EQ(results["tests"][0]["score"], BenchmarkLib::GetScore(21));  // fish-eye
    EXPECT_EQ(results["tests"][1]["score"], BenchmarkLib::GetScore(22));  // blur
    EXPECT_EQ(results["tests"][1]["displayName"], "Image Blur");
    EXPECT_FALSE(results["tests"][1]["windows"].empty());
    EXPECT_GT(results["tests"][1]["batchCycleTimes"]["count"].get<int>(), 0);
    for (const char* file : {"index.html", "fishEyeScore.png", "blurScore.png"})
        EXPECT_TRUE(fs::is_regular_file(report / file)) << file;
    fs::remove_all(report);
    fs::remove_all(ScratchDirectory());
}

// The key=value lines of a scene's data file.
std::map<std::string, std::string> ReadDataFile(const fs::path& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

// Whether the bottom row's first two tiles of a 5x5 mosaic differ. A mosaic of fewer than 25
// tiles is cropped to its rows; its tiles keep the renders' 16:9.
bool FirstTilesDiffer(const lumo::gfx::PngImage& mosaic) {
    const int tileWidth = mosaic.width / 5;
    const int tileHeight = tileWidth * 9 / 16;
    const auto tileSum = [&](int column) {
        long sum = 0;
        for (int y = mosaic.height - tileHeight; y < mosaic.height; ++y)
            for (int x = column * tileWidth; x < (column + 1) * tileWidth; ++x)
                sum += mosaic.rgba[(static_cast<std::size_t>(y) * mosaic.width + x) * 4 + 1];
        return sum;
    };
    return tileSum(0) != tileSum(1);
}

// The whole chain, automatic, as a user's run: Welcome, LoadingBrinefall, Brinefall,
// LoadingSaltmere, Saltmere, PhysX with both image tests. The measured phases are time-bounded,
// so this takes about four minutes here.
TEST(PlayerRun, TheWholeChainRunsEveryTestAndKeepsEveryResult) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "minutes of rendering in a Debug build; the RelWithDebInfo suite runs it";
#endif
    const fs::path report =
        fs::temp_directory_path() / ("lumo-chain-report-" + std::to_string(getpid()));
    fs::remove_all(report);
    const CommandResult run =
        RunPlayer("--load-type 639 --quiet --timeout 1200 --report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("lumo3d: the run is finished"), std::string::npos) << run.output;

    using Kestrum::Benchmark::BenchmarkLib;
    BenchmarkLib::ResetForTests();
    ASSERT_GT(BenchmarkLib::LoadScore((ScratchDirectory() / "lumo.data").string()), 0);
    const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
    ASSERT_TRUE(results.is_object()) << run.output;
    EXPECT_EQ(results["schemaVersion"], 1);
    EXPECT_EQ(results["complete"], true);
    ASSERT_EQ(results["tests"].size(), 4u) << results.dump(2);
    const std::map<std::string, int> items{
        {"Brinefall", 24}, {"Saltmere", 30}, {"fishEyeScore", 21}, {"blurScore", 22}};
    for (const nlohmann::json& test : results["tests"]) {
        const int item = items.at(test["name"]);
        EXPECT_GT(BenchmarkLib::GetScore(item), 0) << test["name"];
        EXPECT_EQ(test["score"], BenchmarkLib::GetScore(item)) << test["name"];
        EXPECT_TRUE(fs::is_regular_file(report / (test["name"].get<std::string>() + ".png")))
            << test["name"];
        if (test["kind"] == "scene") {
            EXPECT_TRUE(test["passTimes"].is_null()) << test["name"];
        }
    }
    EXPECT_EQ(results["passTimesTaken"], false);
    EXPECT_EQ(run.output.find("pass times"), std::string::npos) << run.output;

    struct Scene {
        const char* name;
        const char* dataFile;
        int item;
    };
    for (const Scene& scene :
         {Scene{"Brinefall", "lumo.data2", 24}, Scene{"Saltmere", "lumo.data1", 30}}) {
        SCOPED_TRACE(scene.name);
        // The data file parses; on the forward path with every feature the scene examines
        // present, the score is tiles per second x 750, up to the two decimals of the rate.
        const auto data = ReadDataFile(ScratchDirectory() / scene.dataFile);
        ASSERT_EQ(data.size(), 21u);
        EXPECT_EQ(data.at("renderingPath"), "Forward");
        EXPECT_EQ(data.at("resolution"), "1920x1080");
        EXPECT_GT(std::stoi(data.at("offscreenframes")), 1);
        EXPECT_NEAR(BenchmarkLib::GetScore(scene.item), std::stod(data.at("offscreenfps")) * 750.0,
                    750.0 * 0.005 + 1.0);
        // The mosaic's tiles differ: the camera flew on between them on the virtual clock.
        EXPECT_TRUE(
            FirstTilesDiffer(lumo::gfx::ReadPng(report / (std::string(scene.name) + ".png"))));
    }
    EXPECT_TRUE(fs::is_regular_file(report / "index.html"));
    fs::remove_all(report);
    fs::remove_all(ScratchDirectory());
}

// One scene with its passes timed: each named pass of the main camera's render and the mosaic
// draw, their shares of the tile adding up to at most all of it, said in the table and report.
TEST(PlayerRun, PassTimesGiveEachPassOfTheTilesItsShare) {
    const fs::path report =
        fs::temp_directory_path() / ("lumo-pass-report-" + std::to_string(getpid()));
    fs::remove_all(report);
    const CommandResult run = RunPlayer(
        "--scene Brinefall --pass-times --quiet --timeout 300 --report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("pass times were taken (results file and report): the scores carry "
                              "the GPU timers' cost"),
              std::string::npos)
        << run.output;
    const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
    ASSERT_TRUE(results.is_object()) << run.output;
    EXPECT_EQ(results["passTimesTaken"], true);
    // On its own the scene runs at the level its loading scene selects in the chain.
    EXPECT_EQ(results["qualityLevels"]["Brinefall"], "Brinefall");
    const nlohmann::json& passes = results["tests"][0]["passTimes"];
    ASSERT_TRUE(passes.is_array()) << results.dump(2);
    std::vector<std::string> names;
    double shares = 0.0;
    for (const nlohmann::json& pass : passes) {
        names.push_back(pass["name"]);
        EXPECT_GT(pass["meanMilliseconds"].get<double>(), 0.0) << pass.dump();
        EXPECT_GT(pass["medianMilliseconds"].get<double>(), 0.0) << pass.dump();
        if (pass["name"] != "tile") shares += pass["share"].get<double>();
    }
    // Brinefall's camera: shadows, the scene, its four effects, tone mapping, the mosaic.
    EXPECT_EQ(names, (std::vector<std::string>{"shadow maps", "scene",
                                               "ScreenSpaceAmbientOcclusion", "SunShafts", "Bloom",
                                               "Antialiasing", "tone mapping", "mosaic", "tile"}));
    EXPECT_GT(shares, 0.5);
    EXPECT_LE(shares, 1.0 + 1e-9);
    EXPECT_EQ(passes.back()["meanMilliseconds"], results["tests"][0]["tileGpuTimes"]["mean"]);
    std::ifstream html(report / "index.html");
    const std::string page((std::istreambuf_iterator<char>(html)), {});
    EXPECT_NE(page.find("<th>share of the tile</th>"), std::string::npos);
    EXPECT_NE(page.find("the scores carry the GPU timers' cost"), std::string::npos);
    fs::remove_all(report);
    fs::remove_all(ScratchDirectory());
}

// The recording of Saltmere's harbour probe: a 256-pixel cube as a 1024x768 cross whose six
// empty squares are transparent and whose faces are opaque; nothing is measured or written
// beside it.
TEST(PlayerRun, SaveCubemapRecordsTheHarbourProbeAsACrossAndExits) {
    const fs::path picture = lumo::test::TestPicture("saltmere-harbour-cubemap.png");
    fs::remove(picture);
    const CommandResult run =
        RunPlayer("--save-cubemap " + picture.string() + " --screen 640x360 --timeout 300");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("lumo3d: saved the cubemap of 'Harbour Probe' to " + picture.string()),
        std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(ScratchDirectory() / "results.json"));
    const lumo::gfx::PngImage cross = lumo::gfx::ReadPng(picture);
    ASSERT_EQ(cross.width, 1024);
    ASSERT_EQ(cross.height, 768);
    const auto alpha = [&](int column, int rowFromTop) {
        const int x = column * 256 + 128;
        const int y = cross.height - 1 - (rowFromTop * 256 + 128);
        return cross.rgba[(static_cast<std::size_t>(y) * cross.width + x) * 4 + 3];
    };
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row) {
            const bool face = row == 1 || column == 1;
            EXPECT_EQ(alpha(column, row), face ? 255 : 0) << column << ", " << row;
        }
    fs::remove_all(ScratchDirectory());
}

// Pictures the validation tests keep go under the build tree.
fs::path BuildScratch(const std::string& name) {
    return lumo::test::TestPicture(name + "-" + std::to_string(getpid()));
}

// The validation pass against the committed golden frames: both scenes valid, nothing scored, the
// score file as it was, the verdict in the results file and the report.
TEST(PlayerRun, TheValidationPassMatchesTheCommittedGoldenFrames) {
    const fs::path report = BuildScratch("validation-report");
    const std::string scores = "a score file the pass must not touch";
    const CommandResult run =
        RunPlayer("--validate --screen 640x360 --timeout 900 --report " + report.string(), "",
                  [&](const fs::path& data) {
                      fs::create_directories(data);
                      std::ofstream(data / "lumo.data") << scores;
                  });
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("lumo3d: validation: Brinefall VALID: Brinefall-tile00 "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("lumo3d: validation: Saltmere VALID: "), std::string::npos);
    EXPECT_EQ(lumo::test::ReadText((ScratchDirectory() / "lumo.data").string()), scores);
    for (const char* dataFile : {"lumo.data1", "lumo.data2"})
        EXPECT_FALSE(fs::exists(ScratchDirectory() / dataFile)) << dataFile;

    const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
    ASSERT_TRUE(results.is_object()) << run.output;
    EXPECT_EQ(results["complete"], true);
    EXPECT_TRUE(results["tests"].empty());
    const nlohmann::json& validation = results["validation"];
    EXPECT_EQ(validation["valid"], true);
    ASSERT_EQ(validation["scenes"].size(), 2u) << validation.dump(2);
    for (const nlohmann::json& scene : validation["scenes"]) {
        EXPECT_EQ(scene["verdict"], "VALID");
        ASSERT_EQ(scene["frames"].size(), 3u);
        for (const nlohmann::json& frame : scene["frames"])
            EXPECT_GE(frame["psnr"].get<double>(), 30.0) << frame["name"];
    }
    const std::string page = lumo::test::ReadText((report / "index.html").string());
    EXPECT_NE(page.find("<td>VALID</td>"), std::string::npos);
    EXPECT_EQ(page.find("<th>score</th>"), std::string::npos) << "no empty table of scores";
    fs::remove_all(report);
    fs::remove_all(ScratchDirectory());
}

// Against a copy of the golden frames with a block painted into one of Saltmere's and another
// missing: Saltmere is invalid, naming both, Brinefall still valid.
TEST(PlayerRun, AChangedOrMissingGoldenFrameMakesItsSceneInvalid) {
    const fs::path golden = BuildScratch("validation-golden");
    fs::remove_all(golden);
    fs::copy(fs::read_symlink("/proc/self/exe").parent_path() / "assets" / "golden", golden);
    lumo::gfx::PngImage painted = lumo::gfx::ReadPng(golden / "Saltmere-tile05.png");
    for (int y = 100; y < 160; ++y)
        for (int x = 200; x < 260; ++x)
            for (int channel : {0, 1, 2})
                painted.rgba[(static_cast<std::size_t>(y) * painted.width + x) * 4 + channel] =
                    channel == 1 ? 0 : 255;
    lumo::gfx::WritePng(golden / "Saltmere-tile05.png", painted.rgba, painted.width,
                        painted.height);
    fs::remove(golden / "Saltmere-tile11.png");

    const CommandResult run =
        RunPlayer("--golden " + golden.string() + " --screen 640x360 --timeout 900");
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_NE(run.output.find("lumo3d: validation: Brinefall VALID: "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("lumo3d: validation: Saltmere INVALID: "), std::string::npos);
    EXPECT_NE(run.output.find("Saltmere-tile11 no golden frame (cannot read PNG '" +
                              (golden / "Saltmere-tile11.png").string() + "'"),
              std::string::npos);
    const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
    ASSERT_TRUE(results.is_object()) << run.output;
    const nlohmann::json& validation = results["validation"];
    EXPECT_EQ(validation["valid"], false);
    ASSERT_EQ(validation["scenes"].size(), 2u) << validation.dump(2);
    EXPECT_EQ(validation["scenes"][0]["verdict"], "VALID");
    const nlohmann::json& saltmere = validation["scenes"][1];
    EXPECT_EQ(saltmere["verdict"], "INVALID");
    ASSERT_EQ(saltmere["frames"].size(), 3u);
    EXPECT_GE(saltmere["frames"][0]["psnr"].get<double>(), 30.0);
    EXPECT_EQ(saltmere["frames"][1]["name"], "Saltmere-tile05");
    EXPECT_LT(saltmere["frames"][1]["psnr"].get<double>(), 30.0);
    EXPECT_TRUE(saltmere["frames"][2]["psnr"].is_null());
    fs::remove_all(golden);
    fs::remove_all(ScratchDirectory());
}

// Three rounds of both image tests in one process: each test keeps its last round's record,
// which the score file holds, and the scores of all three with their spread.
TEST(PlayerRun, RepeatedRoundsKeepEveryScoreAndTheirSpread) {
    const CommandResult run = RunPlayer("--load-type 524 --repeat 3 --timeout 120");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* line : {"lumo3d: round 1 of 3 is finished", "lumo3d: round 2 of 3 is finished",
                             "| round 3 of 3 |", "lumo3d: the run is finished", "  median  min "})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
    ASSERT_TRUE(results.is_object()) << run.output;
    using Kestrum::Benchmark::BenchmarkLib;
    BenchmarkLib::ResetForTests();
    ASSERT_GT(BenchmarkLib::LoadScore((ScratchDirectory() / "lumo.data").string()), 0);
    ASSERT_EQ(results["tests"].size(), 2u) << results.dump(2);
    for (const auto& [test, item] :
         {std::pair{results["tests"][0], 21}, {results["tests"][1], 22}}) {
        SCOPED_TRACE(test["name"]);
        EXPECT_EQ(test["score"], BenchmarkLib::GetScore(item));
        const nlohmann::json& repeats = test["repeats"];
        ASSERT_EQ(repeats["scores"].size(), 3u) << repeats.dump();
        EXPECT_EQ(repeats["scores"][2], test["score"]);
        EXPECT_EQ(repeats["othersCores"].size(), 3u);
        EXPECT_LE(repeats["min"], repeats["median"]);
        EXPECT_LE(repeats["median"], repeats["max"]);
        EXPECT_GE(repeats["cvPercent"].get<double>(), 0.0);
    }
    fs::remove_all(ScratchDirectory());
}

TEST(PlayerRun, AKilledRunLeavesAValidIncompleteResultsFile) {
    // Killed once the fish-eye score is stored, before the blur test ends.
    const std::string killer =
        "sh -c 'log=$(mktemp); \"$0\" \"$@\" > \"$log\" 2>&1 & player=$!; "
        "until grep -q \"fishEyeScore: \" \"$log\" || ! kill -0 $player 2> /dev/null; do "
        "sleep 0.05; done; kill -KILL $player; wait $player; cat \"$log\"; rm -f \"$log\"'";
    // A launcher means a window; the later --headless keeps it headless.
    const CommandResult run = RunPlayer("--headless --load-type 796 --timeout 90 --quiet", killer);
    EXPECT_EQ(run.output.find("lumo3d: progress"), std::string::npos) << run.output;
    const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
    ASSERT_TRUE(results.is_object()) << run.output;
    EXPECT_EQ(results["complete"], false);
    ASSERT_EQ(results["tests"].size(), 1u) << results.dump(2);
    EXPECT_EQ(results["tests"][0]["name"], "fishEyeScore");
    EXPECT_EQ(results["tests"][0]["finished"], true);
    EXPECT_GT(results["tests"][0]["score"].get<int>(), 0);
    // The log had the line before stderr did, and keeps whole lines only.
    const std::string log = lumo::test::ReadText((ScratchDirectory() / "lumo3d.log").string());
    ASSERT_NE(log.find("\nBenchmarkProfiler.fishEyeScore: "), std::string::npos) << log;
    EXPECT_EQ(log.back(), '\n') << log;
    fs::remove_all(ScratchDirectory());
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

// An automatic windowed run ends on the results screen, shows it a few seconds and leaves.
TEST(PlayerRun, AWindowedRunEndsOnItsResultsScreen) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path screenshot =
        fs::temp_directory_path() / ("lumo-window-" + std::to_string(getpid()) + ".png");
    const CommandResult run = RunPlayer(
        "--load-type 528 --screen 1280x720 --timeout 60 --screenshot " + screenshot.string(),
        VirtualScreen("1280x720"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("lumo3d: the run is finished"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("progress: Results"), std::string::npos) << run.output;
    std::FILE* png = std::fopen(screenshot.c_str(), "rb");
    ASSERT_NE(png, nullptr) << run.output;
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, png), 8u);
    std::fclose(png);
    EXPECT_EQ(signature[1], 'P');
    EXPECT_GT(fs::file_size(screenshot), 1000u);  // a whole 1280x720 frame, not an empty image
    fs::remove(screenshot);
    fs::remove(XAuthority());
    fs::remove_all(ScratchDirectory());
}

// The welcome scene asks for a full screen at once: the 640x360 window grows to the display
// (1280x720 here), and the frame the player keeps is that size.
TEST(PlayerRun, AFullScreenRequestResizesTheWindow) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path screenshot = lumo::test::TestPicture("full-screen-request.png");
    fs::remove(screenshot);
    const CommandResult run = RunPlayer(
        "--scene Welcome --screen 640x360 --timeout 4 --quiet "
        "--screenshot " +
            screenshot.string(),
        VirtualScreen("1280x720"));
    EXPECT_EQ(run.exitCode, 3) << run.output;  // cut short by its timeout
    const lumo::gfx::PngImage frame = lumo::gfx::ReadPng(screenshot);
    EXPECT_EQ(frame.width, 1280) << run.output;
    EXPECT_EQ(frame.height, 720);
    fs::remove(XAuthority());
    fs::remove_all(ScratchDirectory());
}

// Closing the window during a test ends the run as a pause does: marked incomplete, with what
// was measured kept.
TEST(PlayerRun, ClosingTheWindowDuringATestEndsTheRunAsAPauseDoes) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path closer = fs::read_symlink("/proc/self/exe").parent_path() / "lumo_close_window";
    const std::string script =
        "sh -c 'log=$(mktemp); \"$0\" \"$@\" > \"$log\" 2>&1 & player=$!; "
        "until grep -q \"fishEyeScore: \" \"$log\" || ! kill -0 $player 2> /dev/null; do "
        "sleep 0.05; done; " +
        closer.string() +
        " lumo3d; wait $player; status=$?; cat \"$log\"; rm -f \"$log\"; exit $status'";
    const CommandResult run = RunPlayer("--load-type 796 --screen 640x360 --timeout 90 --quiet",
                                        VirtualScreen("640x360") + " " + script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
    ASSERT_TRUE(results.is_object()) << run.output;
    EXPECT_EQ(results["complete"], false);
    EXPECT_EQ(results["endReason"], "the window was closed");
    ASSERT_FALSE(results["tests"].empty()) << results.dump(2);
    EXPECT_EQ(results["tests"][0]["finished"], true);
    fs::remove(XAuthority());
    fs::remove_all(ScratchDirectory());
}

// The mean brightness (0..255) of rows [top, bottom) of a picture whose rows go `topDown`, in
// its left `columns`.
double MeanBrightness(const lumo::gfx::PngImage& picture, int top, int bottom, bool topDown,
                      int columns) {
    double sum = 0.0;
    for (int row = top; row < bottom; ++row) {
        const int y = topDown ? row : picture.height - 1 - row;
        for (int x = 0; x < columns; ++x) {
            const unsigned char* p = picture.rgba.data() + (std::size_t(y) * picture.width + x) * 4;
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    }
    return sum / (double(bottom - top) * columns);
}

// Pixels of near-white text in the top-left of a top-down screen.
int TextPixels(const lumo::gfx::PngImage& screen) {
    int count = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x) {
            const unsigned char* p = screen.rgba.data() + (std::size_t(y) * screen.width + x) * 4;
            count += p[0] > 230 && p[1] > 230 && p[2] > 230;
        }
    return count;
}

// In a window the 3D test runs under a band naming it, in its flight and over the mosaic as
// the tiles fill it; the tiles themselves never hold the band. The screen is read from Xvfb's
// own frame buffer while the run goes on.
TEST(PlayerRun, AWindowShowsTheOverlayOverTheTestAndNoTileHoldsIt) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path work = lumo::test::TestPicture("overlay-run");
    fs::remove_all(work);
    fs::create_directories(work / "fb");
    // Copies the screen once the flight is a second or more in, and once a tile has been shown
    // (a busy machine renders few in the phase).
    const std::string capture =
        "sh -c 'LUMO=\"$0\"; shift; log=" + (work / "log").string() +
        "; \"$LUMO\" \"$@\" > \"$log\" 2>&1 & player=$!; "
        "wait_for() { until [ $(grep -c \"$1\" \"$log\") -ge $2 ] || ! kill -0 $player "
        "2> /dev/null; do sleep 0.1; done; }; "
        "wait_for \"Brinefall: on-screen flight\" 2; cp " +
        (work / "fb/Xvfb_screen0").string() + " " + (work / "flight.xwd").string() +
        "; wait_for \"Brinefall: off-screen tiles [1-9]\" 1; cp " +
        (work / "fb/Xvfb_screen0").string() + " " + (work / "tiles.xwd").string() +
        "; wait $player; status=$?; cat \"$log\"; exit $status'";
    const CommandResult run = RunPlayer(
        "--load-type 514 --screen 1280x720 --timeout 150 --report " + (work / "report").string(),
        VirtualScreen("1280x720", "-fbdir " + (work / "fb").string()) + " " + capture);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* frame : {"flight.xwd", "tiles.xwd"}) {
        SCOPED_TRACE(frame);
        const lumo::gfx::PngImage screen = lumo::test::ReadXvfbScreen(work / frame);
        ASSERT_EQ(screen.width, 1280) << run.output;
        lumo::test::WriteScreenPng(work / fs::path(frame).replace_extension(".png"), screen);
        // A dark band over the dusk sky (about 190 bright up there without it), with the
        // test's name in white.
        EXPECT_LT(MeanBrightness(screen, 0, 60, true, 760), 90.0);
        EXPECT_GT(TextPixels(screen), 100);
    }
    // The mosaic's tiles carry no band: the top of the first tile row is as bright as the sky
    // below it (the band, 64 of a render's 1080 rows, would be the top 12 of a tile's 216).
    const lumo::gfx::PngImage mosaic = lumo::gfx::ReadPng(work / "report/Brinefall.png");
    ASSERT_GT(mosaic.height, 0) << run.output;
    EXPECT_GT(MeanBrightness(mosaic, 0, 12, false, mosaic.width),
              0.8 * MeanBrightness(mosaic, 20, 50, false, mosaic.width));
    // The pictures and the report stay for a look.
    for (const char* dump : {"fb", "flight.xwd", "tiles.xwd", "log"}) fs::remove_all(work / dump);
    fs::remove(XAuthority());
    fs::remove_all(ScratchDirectory());
}

// A launcher that starts the player, waits until its output says the cue, then has xdotool act
// as a person would; the player's output and exit code come back as its own.
std::string ActsOnCue(const std::string& cue, const std::string& xdotool) {
    return "sh -c 'LUMO=\"$0\"; shift; log=$(mktemp); \"$LUMO\" \"$@\" > \"$log\" 2>&1 & "
           "player=$!; until grep -q \"" +
           cue + "\" \"$log\" || ! kill -0 $player 2> /dev/null; do sleep 0.05; done; xdotool " +
           xdotool + "; wait $player; status=$?; cat \"$log\"; rm -f \"$log\"; exit $status'";
}

TEST(PlayerRun, TheWelcomeButtonsAnswerTheMouseInAWindow) {
    if (std::system("command -v xvfb-run > /dev/null && command -v xdotool > /dev/null") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    struct Case {
        const char* button;
        int y;  // pixels from the top of the 1600x900 screen the window fills
        int exitCode;
        const char* says;
        const char* neverSays;
    };
    // Start begins the chain for real: the first test scene is up when the timeout ends it (30 s:
    // a sanitized build on a busy machine took over 15 to load Brinefall; its test alone
    // outlasts 30, so Saltmere never comes).
    const Case cases[] = {
        {"ButtonStart", 410, 3, "***** SceneName = Brinefall", "SceneName = Saltmere"},
        {"ButtonExit", 510, 0, "####-## start", "SceneName = Brinefall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Load type 256 keeps the welcome scene up with its buttons; once the player says it
        // has started, xdotool clicks one as fast as a person can.
        const std::string clicker =
            ActsOnCue("####-## start", "mousemove 800 " + std::to_string(c.y) + " click 1");
        const CommandResult run =
            RunPlayer("--load-type 256 --timeout 30", VirtualScreen("1600x900") + " " + clicker);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(c.neverSays), std::string::npos) << run.output;
        // Either way the run was left early, and its results say so.
        const nlohmann::json results = ReadResults(ScratchDirectory() / "results.json");
        ASSERT_TRUE(results.is_object()) << run.output;
        EXPECT_EQ(results["complete"], false);
    }
    fs::remove(XAuthority());
    fs::remove_all(ScratchDirectory());
}

// A real Escape key, pressed and released faster than a frame, leaves the results screen; without
// it the screen would stay until the timeout.
TEST(PlayerRun, TheEscapeKeyLeavesTheResultsScreenInAWindow) {
    if (std::system("command -v xvfb-run > /dev/null && command -v xdotool > /dev/null") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    const std::string presser =
        ActsOnCue("progress: Results", "mousemove 320 180 key --delay 0 Escape");
    const CommandResult run = RunPlayer("--load-type 8 --screen 640x360 --timeout 60",
                                        VirtualScreen("640x360") + " " + presser);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("progress: Results"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("did not end within"), std::string::npos) << run.output;
    fs::remove(XAuthority());
    fs::remove_all(ScratchDirectory());
}

}  // namespace
