#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lumo::scorelib {

// The whole content of the file at `path`; none when it does not exist. Throws std::system_error
// naming the path when it exists but cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

// Replaces the file at `path` with `bytes` so that a crash at any instant leaves either the old
// or the new complete file. Throws std::system_error naming the path; the old file is then kept.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Renames the file at `path` to "<path>.corrupt-<local time>", with "-2", "-3"... appended while
// that name is taken, and returns the new name. Throws std::system_error naming the path.
std::string SetAside(const std::string& path);

// One line on stderr in a single write, so lines of several processes do not interleave.
void Report(std::string_view message);

}  // namespace lumo::scorelib
