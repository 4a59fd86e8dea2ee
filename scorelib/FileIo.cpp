#include "FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace lumo::scorelib {
namespace {

[[noreturn]] void ThrowError(int error, const char* action, const std::string& path) {
    throw std::system_error(error, std::generic_category(), std::string(action) + " " + path);
}

// Takes errno before anything else can change it.
[[noreturn]] void ThrowErrno(const char* action, const std::string& path) {
    ThrowError(errno, action, path);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    // Closing reports delayed write errors, so a file being written is closed by this, not the
    // destructor.
    bool Close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot write", path);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

// Makes a finished rename durable: the new directory entry is on disk only once the directory is.
// Filesystems that cannot flush a directory say EINVAL; there the rename is as durable as it gets.
void SyncDirectoryOf(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) ThrowErrno("cannot open directory", directory);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
        ThrowErrno("cannot flush directory", directory);
    }
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Never replaces `to`. Filesystems without no-replace renames (some FUSE mounts) get a test
// first; the score file has one writer, so nothing can take the name in between.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        ThrowErrno("cannot rename", from);
    }
    if (Exists(to)) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno("cannot rename", from);
    return true;
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32];
    if (!::localtime_r(&now, &local) ||
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) == 0) {
        return "unknown-time";
    }
    return text;
}

// The part of a temporary's name after "<path>.tmp-": "<pid>-<16 hex digits>".
bool IsTemporarySuffix(std::string_view suffix) {
    const std::size_t dash = suffix.find('-');
    const auto digits = [](std::string_view text, std::string_view allowed) {
        return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(suffix.substr(0, dash), "0123456789") &&
           suffix.size() - dash - 1 == 16 && digits(suffix.substr(dash + 1), "0123456789abcdef");
}

// Under the directory's lock no other writer is half-way, so every temporary of `path` is a
// leftover of a killed one.
void RemoveLeftoverTemporaries(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    const std::size_t slash = path.rfind('/');
    const std::string prefix =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    DIR* listing = ::opendir(directory.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) == prefix &&
            IsTemporarySuffix(name.substr(prefix.size())))
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

std::string TemporaryName(const std::string& path) {
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != sizeof random)
        ThrowErrno("cannot name a temporary for", path);
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(random));
    return path + suffix;
}

// 0644, or 0600 in a directory only its owner may enter: the file is as private as its folder.
mode_t ModeBeside(const std::string& path) {
    struct stat status {};
    const bool privateDirectory =
        ::stat(DirectoryOf(path).c_str(), &status) == 0 && (status.st_mode & 077) == 0;
    return privateDirectory ? 0600 : 0644;
}

// A directory is reported unreadable, as a read of it would be; anything else but a regular
// file could block a read or never end.
void RefuseUnlessRegular(const struct stat& status, const std::string& path) {
    if (S_ISDIR(status.st_mode)) ThrowError(EISDIR, "cannot read", path);
    if (!S_ISREG(status.st_mode)) throw RefusedFile("not a regular file");
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes) {
    // Opening a device can act on it (a tape rewinds), so its type is looked at first; only the
    // look at the opened descriptor is sure, the name may be swapped in between.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) RefuseUnlessRegular(status, path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer, maybe forever.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        ThrowErrno("cannot open", path);
    }
    if (::fstat(fd.Get(), &status) != 0) ThrowErrno("cannot read", path);
    RefuseUnlessRegular(status, path);
    // Read up to one byte past the limit rather than trust st_size: the file may be growing.
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= maxBytes) {
        const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - bytes.size());
        const ssize_t got = ::read(fd.Get(), buffer, wanted);
        if (got == 0) return bytes;
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("cannot read", path);
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    throw RefusedFile("larger than " + std::to_string(maxBytes) + " bytes");
}

DirectoryLock::DirectoryLock(const std::string& path)
    : fd(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    while (fd >= 0 && ::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

DirectoryLock::~DirectoryLock() {
    // Closing the descriptor releases the lock.
    if (fd >= 0) ::close(fd);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        throw RefusedFile("cannot write " + path + ": it exists and is not a regular file");
    RemoveLeftoverTemporaries(path);
    const std::string temporary = TemporaryName(path);
    FileDescriptor fd(::open(
        temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ModeBeside(path)));
    if (fd.Get() < 0) ThrowErrno("cannot create", temporary);
    try {
        WriteAll(fd.Get(), bytes, temporary);
        if (::fsync(fd.Get()) != 0) ThrowErrno("cannot flush", temporary);
        if (!fd.Close()) ThrowErrno("cannot close", temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            ThrowErrno("cannot rename", temporary);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectoryOf(path);
}

std::string SetAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + LocalTimeStamp();
    std::string aside = base;
    for (int counter = 2; !RenameNoReplace(path, aside); ++counter) {
        aside = base + "-" + std::to_string(counter);
    }
    SyncDirectoryOf(path);
    return aside;
}

void Report(std::string_view message) {
    std::string line = "kestrum3d: ";
    line.append(message);
    line.push_back('\n');
    // stderr is a diagnostic channel only; a failed write has nowhere else to go.
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace lumo::scorelib
