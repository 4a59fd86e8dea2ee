#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the real player beside this test binary, headless, in a scratch data directory.
RunResult RunPlayer(const std::string& arguments) {
    const fs::path player = fs::read_symlink("/proc/self/exe").parent_path() / "lumo3d";
    const fs::path data = fs::temp_directory_path() / ("lumo-player-" + std::to_string(getpid()));
    fs::remove_all(data);
    const std::string command = player.string() + " --headless --data-dir " + data.string() +
                                " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(data);
    return result;
}

TEST(PlayerRun, EndsWithTheDocumentedExitCodeAndSaysWhy) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"--timeout 30", 0, "scene 'Brinefall' is not built yet: the run ends here"},
        {"--load-type 1 --timeout 30", 0, "scene 'Saltmere' is not built yet"},
        {"--load-type 8 --timeout 30", 0, "scene 'PhysX' is not built yet"},
        {"--load-type 640 --timeout 30", 4, "load type 640 selects no test: the welcome scene stays"},
        {"--load-type 2 --timeout 0.05", 3, "the run did not end within 0.05 s"},
        {"--screen 12", 2, "--screen takes WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunResult run = RunPlayer(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        if (c.exitCode != 2) {
            // The device line: GPU name | API version.
            EXPECT_NE(run.output.find("| OpenGL ES 3.2"), std::string::npos) << run.output;
        }
    }
}

}  // namespace
