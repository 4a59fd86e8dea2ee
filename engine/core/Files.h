#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace lumo {

// The whole file when it is a regular file of at most maxBytes; none when nothing has that
// name. Anything else throws an Error naming the path: a FIFO, device or directory (opened
// without blocking), a larger file, or one that cannot be read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// A target that exists and is no file to replace: a device, a FIFO or a socket.
class RefusedTarget : public Error {
public:
    using Error::Error;
};

// Replaces the file at path with bytes, so that a crash leaves either the old file or the new
// one: writes a temporary "<path>.tmp-<pid>-<random>" beside it (O_CREAT | O_EXCL | O_NOFOLLOW:
// never a file or link that was there), flushes it and renames it over the old one, under an
// advisory lock (flock) on the folder that the score library's writers take too. The new file is
// 0644, or 0600 in a folder only its owner may enter. Throws RefusedTarget when path is a device,
// FIFO or socket, else an Error naming the path; the old file is kept.
void ReplaceFile(const std::string& path, std::string_view bytes);

// The mode of a new file in that folder: 0644, or 0600 when only its owner may enter the folder,
// so that files are as private as their folder.
int FileModeIn(const std::string& folder);

// Removes the temporaries that killed writers left in a folder (those of ReplaceFile and of the
// score library), under the writers' lock, so none of them is half-way.
void RemoveLeftoverTemporaries(const std::string& folder);

// Text fit for one log line: control and non-ASCII bytes as \xNN, at most maxBytes of the
// input, "..." when cut.
std::string EscapeForLog(std::string_view text, std::size_t maxBytes = 120);

}  // namespace lumo
