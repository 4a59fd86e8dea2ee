#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumo::scorelib {

// A file that is there and readable but not one to read: not a regular file, or larger than
// asked for. The message is the reason.
class RefusedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole content of the regular file at `path`; none when it does not exist. Throws
// RefusedFile when it is not a regular file (a directory excepted) or holds more than `maxBytes`,
// and std::system_error naming the path when it exists but cannot be read (a directory).
// A FIFO or a device never blocks the call and at most maxBytes + 1 bytes are ever read.
std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at `path` with `bytes` so that a crash at any instant leaves either the old
// or the new complete file. Throws std::system_error naming the path; the old file is then kept.
// The temporary "<path>.tmp-<pid>" is created afresh: whatever already has that name (a leftover,
// a planted link) is removed, never followed or written through.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Renames the file at `path` to "<path>.corrupt-<local time>", with "-2", "-3"... appended while
// that name is taken, and returns the new name. Throws std::system_error naming the path.
std::string SetAside(const std::string& path);

// One line on stderr in a single write, so lines of several processes do not interleave.
void Report(std::string_view message);

}  // namespace lumo::scorelib
