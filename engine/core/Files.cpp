/*
 * Reads small files with a size limit, replaces files by writing a temporary beside them and
 * renaming it, and escapes text for the log. ReplaceFile and RemoveLeftoverTemporaries lock the
 * folder first, so a cleanup does not delete a temporary that another writer is still filling.
 * TemporarySuffix and IsTemporaryName must agree on the name format, or leftovers of an
 * interrupted write would stay behind. Apart from a missing file on reading, and the quiet
 * cleanup, failures are thrown.
 */
#include "engine/core/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Error.h"

namespace lumo {
namespace {

[[noreturn]] void FailErrno(const std::string& action, const std::string& path, int error) {
    Fail("cannot " + action + " " + path + ": " + std::strerror(error));
}

// Owns one descriptor, with -1 meaning none. Copying is deleted because two owners would close the
// same number, which may by then belong to another file.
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

// Gives "." for "a.txt", "/" for "/a.txt" and "b/c" for "b/c/a.txt", so the result can be opened
// as a folder in each case.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The score library's writers lock the folder the same way, so the two never overlap.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // Waits for the current holder and tries again when a signal interrupts the wait. The lock
        // belongs to this one open of the folder, so taking a second FolderLock on the same folder
        // while holding the first would block forever.
        while (fd.Get() >= 0 && ::flock(fd.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

private:
    Descriptor fd;  // closing it releases the lock
};

// ".tmp-<pid>-<16 hex digits>": the pid says who wrote it, the random part keeps apart writers
// that share a pid in separate containers.
std::string TemporarySuffix(const std::string& path) {
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != sizeof random)
        FailErrno("name a temporary file for", path, errno);
    // Large enough for the longest result: 5 characters of prefix, up to 20 for a 64-bit number, a
    // dash, 16 digits and the terminator make 43.
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(random));
    return suffix;
}

bool IsTemporaryName(std::string_view name) {
    const std::size_t at = name.rfind(".tmp-");
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view suffix = name.substr(at + 5);
    const std::size_t dash = suffix.find('-');
    const auto only = [](std::string_view text, std::string_view allowed) {
        return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
    };
    // In "a.txt.tmp-412-00000000000000af" the suffix after ".tmp-" has 20 characters and its dash
    // is at 3, which leaves 20 - 3 - 1 = 16 digits. Capital hex digits do not match, as
    // TemporarySuffix writes small ones.
    return dash != std::string_view::npos && only(suffix.substr(0, dash), "0123456789") &&
           suffix.size() - dash - 1 == 16 && only(suffix.substr(dash + 1), "0123456789abcdef");
}

}  // namespace

int FileModeIn(const std::string& folder) {
    struct stat status {};
    // A folder closed to group and others, such as 0700, gives 0600; 0755 gives 0644, and so does
    // a folder that cannot be examined. The umask can still take bits away when the file is
    // created.
    const bool privateFolder = ::stat(folder.c_str(), &status) == 0 && (status.st_mode & 077) == 0;
    return privateFolder ? 0600 : 0644;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        // Only a missing file gives nullopt. An empty file gives an empty string, so callers can
        // tell the two apart.
        if (errno == ENOENT) return std::nullopt;
        FailErrno("open", path, errno);
    }
    struct stat status {};
    // Examines the open descriptor and not the path, so the file checked is the one read even if
    // the name is replaced meanwhile.
    if (::fstat(fd.Get(), &status) != 0) FailErrno("examine", path, errno);
    if (!S_ISREG(status.st_mode)) Fail("refused " + path + ": not a regular file");
    std::string bytes;
    char buffer[4096];
    // Read one byte past the limit rather than trusting the size: the file may grow meanwhile.
    while (bytes.size() <= maxBytes) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        // With a limit of 10, a file of 10 bytes passes the loop test once more and returns here
        // at its end; with 11 bytes the loop stops and the file is refused. At most one buffer is
        // held beyond the limit.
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
    const std::string folder = FolderOf(path);
    const FolderLock writers(folder);
    struct stat status {};
    // Turns away FIFOs, sockets and devices, which a rename would replace. A symbolic link passes,
    // and the rename then replaces the link itself, not its target. A directory passes too, but
    // the rename fails on it.
    if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISLNK(status.st_mode) && !S_ISDIR(status.st_mode))
        throw RefusedTarget("refused " + path + ": it exists and is not a regular file");
    // Placed in the target's own folder because a rename is atomic only within one file system;
    // readers see either the old content or the new.
    const std::string temporary = path + TemporarySuffix(path);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         FileModeIn(folder)));
    if (fd.Get() < 0) FailErrno("create a temporary file for", path, errno);
    auto fail = [&](const char* action) {
        // Saved before unlink, which may overwrite errno with its own result.
        const int error = errno;
        ::unlink(temporary.c_str());
        FailErrno(action, path, error);
    };
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t written = ::write(fd.Get(), rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("write");
        // A write may take only part of the data: after 5000 of 12000 bytes, the next turn offers
        // the remaining 7000.
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // Flushed before the rename, or a crash could leave the new name on an empty file.
    if (::fsync(fd.Get()) != 0) fail("flush");
    if (fd.Close() != 0) fail("close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) fail("save");
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    const FolderLock writers(folder);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        // Names are resolved against the open listing, not through the path again. The result is
        // ignored, so one file that cannot be removed does not stop the rest.
        if (IsTemporaryName(entry->d_name)) ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

std::string EscapeForLog(std::string_view text, std::size_t maxBytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string escaped;
    for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The backslash is escaped as well, so an escape in the output cannot be confused with the
        // same characters in the input. A newline becomes \x0a and a backslash \x5c.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            escaped.push_back(static_cast<char>(byte));
        } else {
            escaped += "\\x";
            escaped.push_back(HEX[byte >> 4]);
            escaped.push_back(HEX[byte & 15]);
        }
    }
    // The limit counts input bytes; the output can be four times as long, plus these dots.
    if (text.size() > maxBytes) escaped += "...";
    return escaped;
}

}  // namespace lumo
