#include "app/RunLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/Progress.h"
#include "engine/core/Files.h"

namespace lumo::player {
namespace {

// A new file under a name of its own, renamed over the old log: a planted link or FIFO at the
// log's name is replaced, never opened. Returns -1 with errno set when it cannot.
int ReplaceWithNewFile(const std::string& path) {
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_APPEND | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fchmod(fd, FileModeIn(std::filesystem::path(path).parent_path().string())) != 0 ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

RunLog::RunLog(std::string logPath, std::FILE* console)
    : path(std::move(logPath)), console(console) {
    fd = ReplaceWithNewFile(path);
    if (fd < 0) LeaveFile("create", errno);
    previousSink = Log::SetSink([this](LogChannel, std::string_view message) { Write(message); });
}

RunLog::~RunLog() {
    Log::SetSink(std::move(previousSink));
    if (fd >= 0) ::close(fd);
}

void RunLog::LeaveFile(const char* action, int error) {
    std::fprintf(console, "lumo3d: cannot %s the log %s: %s; its lines go to stderr only\n", action,
                 path.c_str(), std::strerror(error));
    if (fd >= 0) ::close(fd);
    fd = -1;
    path.clear();
}

void RunLog::Write(std::string_view message) {
    line.assign(message);
    line.push_back('\n');
    // One write a line: a kill between lines leaves whole lines behind.
    for (std::string_view rest = line; fd >= 0 && !rest.empty();) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            LeaveFile("write", errno);
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    if (progress) {
        progress->Line(message);
    } else {
        std::fwrite(line.data(), 1, line.size(), console);
        std::fflush(console);
    }
}

}  // namespace lumo::player
