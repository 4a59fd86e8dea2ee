#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "scorelib/kestrum3d.h"

namespace lumo::test {

// Sends everything written to stderr (fd 2) into a file for the life of the object.
class StderrCapture {
public:
    explicit StderrCapture(std::filesystem::path file) : path(std::move(file)) {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        const int capture = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(capture, STDERR_FILENO);
        ::close(capture);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path path;
    int saved;
};

// Each test gets a fresh directory, a fresh empty score table and no run note.
class ScoreLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrum3d-XXXXXX");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        scorePath = (directory / "lumo.data").string();
        ASSERT_EQ(example_loadScores(scorePath.c_str()), 0);
        kestrum_startCallBack("");
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // Takes over a text returned by the library and hands it back to the library.
    static std::optional<std::string> Take(const char* text) {
        if (!text) return std::nullopt;
        std::string copy = text;
        example_freeData(text);
        return copy;
    }

    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Names in the test directory, but the capture file.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            if (entry.path().filename() != "stderr") names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    StderrCapture CaptureStderr() const { return StderrCapture(directory / "stderr"); }

    // Runs `body` in a child process and gives its exit status, or -1 when it was killed: a call
    // that blocks or reads without end fails the test within seconds instead of hanging it.
    static int InChild(const std::function<int()>& body) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(3);
            ::_exit(body());
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path directory;
    std::string scorePath;
};

}  // namespace lumo::test
