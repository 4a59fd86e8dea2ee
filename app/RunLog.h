#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace lumo::player {

class Progress;

// The log's name in the data directory.
inline constexpr std::string_view LOG_FILE_NAME = "lumo3d.log";

// The run's log: every engine log line, word for word, on the console (stderr) and in a file of
// its own, which replaces the previous run's file as the log opens. Each line reaches the file in
// one write, so a killed run loses no part of a line. The engine's log writes here while it lives.
class RunLog {
public:
    // Without a file (it could not be created, said on the console) the lines go to the console.
    RunLog(std::string path, std::FILE* console);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Where the lines are kept; empty when there is no file.
    const std::string& Path() const { return path; }
    // While a live progress line is shown, lines go above it; nullptr: straight to the console.
    void KeepAbove(Progress* live) { progress = live; }

private:
    void Write(std::string_view message);
    // Says why on the console; the lines go on there only.
    void LeaveFile(const char* action, int error);

    std::string path;
    std::FILE* console;
    int fd = -1;
    Progress* progress = nullptr;
    std::string line;  // the message with its newline, reused
    Log::Sink previousSink;
};

}  // namespace lumo::player
