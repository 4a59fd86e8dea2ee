#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Error.h"

namespace lumo {
namespace {

[[noreturn]] void FailErrno(const std::string& action, const std::string& path, int error) {
    Fail("cannot " + action + " " + path + ": " + std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    // Closing reports delayed write errors, so a written file is closed here, checked.
    int Close() { return ::close(std::exchange(fd, -1)); }

private:
    int fd;
};

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        FailErrno("open", path, errno);
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) FailErrno("examine", path, errno);
    if (!S_ISREG(status.st_mode)) Fail("refused " + path + ": not a regular file");
    std::string bytes;
    char buffer[4096];
    // Read one byte past the limit rather than trusting the size: the file may grow meanwhile.
    while (bytes.size() <= maxBytes) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0) {
            if (errno == EINTR) continue;
            FailErrno("read", path, errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    Fail("refused " + path + ": larger than " + std::to_string(maxBytes) + " bytes");
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    // mkstemp creates with O_EXCL: a planted file or link at the name is never opened.
    std::string temporary = path + ".tmp-XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) FailErrno("create a temporary file for", path, errno);
    auto fail = [&](const char* action) {
        const int error = errno;
        ::unlink(temporary.c_str());
        FailErrno(action, path, error);
    };
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t written = ::write(fd.Get(), rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("write");
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // Flushed before the rename, or a crash could leave the new name on an empty file.
    if (::fsync(fd.Get()) != 0) fail("flush");
    if (fd.Close() != 0) fail("close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) fail("save");
}

std::string EscapeForLog(std::string_view text, std::size_t maxBytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string escaped;
    for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            escaped.push_back(static_cast<char>(byte));
        } else {
            escaped += "\\x";
            escaped.push_back(HEX[byte >> 4]);
            escaped.push_back(HEX[byte & 15]);
        }
    }
    if (text.size() > maxBytes) escaped += "...";
    return escaped;
}

}  // namespace lumo
