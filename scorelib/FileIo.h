#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumo::scorelib {

// A file that is there but not one to read (not a regular file, or larger than asked for) or
// to replace (a device, a FIFO, a socket). The message is the reason.
class RefusedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole content of the regular file at `path`; none when it does not exist. Throws
// RefusedFile when it is not a regular file (a directory excepted) or holds more than `maxBytes`,
// and std::system_error naming the path when it exists but cannot be read (a directory).
// A FIFO or a device never blocks the call and at most maxBytes + 1 bytes are ever read.
std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes);

// An advisory lock (flock) on the directory of `path` for the life of the object. Every writer
// of the library's files takes it, in this process and in others, so a read, change and write
// under it lose nothing another writer stores, and a temporary file found under it is a leftover
// of a killed writer. Where the directory cannot be opened or locked the object holds nothing:
// what is done under it then fails on its own or goes on unguarded.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::string& path);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    int fd;
};

// Replaces the file at `path` with `bytes` so that a crash at any instant leaves either the old
// or the new complete file. Throws std::system_error naming the path; the old file is then kept.
// The caller holds the DirectoryLock of `path`. Leftover temporaries of `path` are removed first;
// the new one, "<path>.tmp-<pid>-<random>", is created with O_EXCL | O_NOFOLLOW, so it is never a
// file or link that was there before, and two writers with one pid (containers) never share it.
// A target that exists and is not a regular file (a device, a FIFO, a socket) is refused: it is
// a file to leave alone, not one to replace.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Renames the file at `path` to "<path>.corrupt-<local time>", with "-2", "-3"... appended while
// that name is taken, and returns the new name. Throws std::system_error naming the path.
std::string SetAside(const std::string& path);

// One line on stderr in a single write, so lines of several processes do not interleave.
void Report(std::string_view message);

}  // namespace lumo::scorelib
