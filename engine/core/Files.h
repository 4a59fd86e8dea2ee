#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// The whole file when it is a regular file of at most maxBytes; none when nothing has that
// name. Anything else throws an Error naming the path: a FIFO, device or directory (opened
// without blocking), a larger file, or one that cannot be read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at path with bytes, so that a crash leaves either the old file or the new
// one: writes a temporary file beside it, created exclusively and never through a link, flushes
// it and renames it over the old one. Throws an Error naming the path; the old file is kept.
void ReplaceFile(const std::string& path, std::string_view bytes);

// Text fit for one log line: control and non-ASCII bytes as \xNN, at most maxBytes of the
// input, "..." when cut.
std::string EscapeForLog(std::string_view text, std::size_t maxBytes = 120);

}  // namespace lumo
