// The C entry points. Each turns every error into its failure value; the table and the writing of
// files are behind one lock, and reading and writing a file behind its directory's lock too.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "Crc32.h"
#include "Environment.h"
#include "FileIo.h"
#include "ScoreFormat.h"
#include "Utf8.h"
#include "kestrum3d.h"

#define KESTRUM_EXPORT extern "C" __attribute__((visibility("default")))

namespace lumo::scorelib {
namespace {

struct Library {
    std::mutex mutex;
    Scores scores;
    std::string runNote;
    bool closed = false;
    // The file the table was loaded from, and what was changed in the table since the load: a
    // write of that file applies the changes to what it holds then, which another process may
    // have changed meanwhile.
    std::string loadedFrom;
    Scores changes;
    bool reset = false;
};

Library& State() {
    // Built on the first call, whichever entry point makes it; C++ makes that initialization
    // thread-safe.
    static Library library;
    return library;
}

// For entry points with a result: the result tells the caller, so nothing is reported.
template <typename Result, typename Body>
Result Guarded(Result failure, Body&& body) noexcept {
    // The function is noexcept and meant for C callers, so an exception leaving it would end the
    // process.
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

void ReportQuietly(std::string_view entryPoint, std::string_view problem) noexcept {
    // Joining the strings can throw as well, and a lost message is better than a terminated
    // process.
    try {
        Report(std::string(entryPoint) + ": " + std::string(problem));
    } catch (...) {
    }
}

// For entry points without a result: stderr is the only way to tell.
template <typename Body>
void GuardedReporting(std::string_view entryPoint, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& error) {
        ReportQuietly(entryPoint, error.what());
    } catch (...) {
        ReportQuietly(entryPoint, "unknown failure");
    }
}

// A text the caller hands back to example_freeData, which is free().
const char* NewText(std::string_view text) {
    // One byte more for the terminator. It has to be malloc, since the text ends up in free.
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

// The table in the score file at `path`: empty when there is none, and when it is damaged or
// refused (then set aside and reported). Throws std::system_error when it cannot be read.
Scores ReadScores(const std::string& path) {
    std::string problem;
    try {
        const std::optional<std::string> bytes = ReadFile(path, KESTRUM_SCORE_FILE_MAX_BYTES);
        return bytes ? DecodeScoreFile(*bytes) : Scores{};
    } catch (const RefusedFile& refused) {
        problem = refused.what();
    } catch (const BadScoreFile& bad) {
        problem = bad.what();
    }
    problem = "score file " + path + " is " + problem;
    try {
        Report(problem + "; set aside as " + SetAside(path));
    } catch (const std::system_error& error) {
        Report(problem + "; cannot set it aside: " + error.what());
    }
    return {};
}

// What an unreadable score file is: left alone, so the scores it holds are not lost.
std::string LeftAlone(const std::system_error& error) {
    return std::string(error.what()) +
           "; the score file is left alone, and no score is stored in it";
}

int LoadInto(Library& library, const std::string& path) {
    library.loadedFrom = path;
    library.changes.clear();
    library.reset = false;
    const DirectoryLock writers(path);
    try {
        library.scores = ReadScores(path);
        return static_cast<int>(library.scores.size());
    } catch (const std::system_error& error) {
        Report(LeftAlone(error));
        return -1;
    }
}

// A file written is one a later read accepts, or not written at all.
void WriteWithin(const std::string& path, std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() > maxBytes) {
        throw std::length_error("cannot write " + path + ": " + std::to_string(bytes.size()) +
                                " bytes, more than the " + std::to_string(maxBytes) +
                                " a read accepts");
    }
    WriteFileAtomically(path, bytes);
}

// One line of size, CRC and path. A file holding 123456789 gives 9 cbf43926 and its path, an empty
// one 0 00000000, and one that cannot be read two dashes, so empty and unreadable stay apart.
std::string ManifestLine(const std::string& path, std::size_t maxBytes) {
    std::optional<std::string> bytes;
    try {
        bytes = ReadFile(path, maxBytes);
    } catch (const std::system_error&) {
    } catch (const RefusedFile&) {
    }
    if (!bytes) return "- - " + path + "\n";
    char crc[16];
    // Eight digits with leading zeros, plus the terminator, fit the 16 bytes.
    std::snprintf(crc, sizeof crc, "%08x", Crc32(*bytes));
    return std::to_string(bytes->size()) + " " + crc + " " + path + "\n";
}

}  // namespace
}  // namespace lumo::scorelib

using namespace lumo::scorelib;

KESTRUM_EXPORT int kestrum_benchmark(int, const char*) { return -1; }

KESTRUM_EXPORT int example_loadScores(const char* path) {
    return Guarded(-1, [&] {
        Library& library = State();
        const std::lock_guard lock(library.mutex);
        // Done before the path is looked at, so a null path too leaves an empty, open table.
        library.scores.clear();
        library.closed = false;
        return path ? LoadInto(library, path) : -1;
    });
}

KESTRUM_EXPORT void example_writeScores(const char* path) {
    GuardedReporting("example_writeScores", [&] {
        if (!path) return;
        Library& library = State();
        const std::lock_guard lock(library.mutex);
        const DirectoryLock writers(path);
        if (path == library.loadedFrom && !library.reset) {
            Scores merged;
            try {
                merged = ReadScores(path);
            } catch (const std::system_error& error) {
                throw std::runtime_error(LeftAlone(error));
            }
            for (const auto& [uid, score] : library.changes) merged[uid] = score;
            library.scores = std::move(merged);
        }
        WriteWithin(path, EncodeScoreFile(library.scores, library.runNote),
                    KESTRUM_SCORE_FILE_MAX_BYTES);
        // After a reset the changes are the whole table: later writes keep applying them.
        library.loadedFrom = path;
        library.reset = false;
    });
}

KESTRUM_EXPORT void example_finishScores(void) {
    GuardedReporting("example_finishScores", [] {
        Library& library = State();
        const std::lock_guard lock(library.mutex);
        library.closed = true;
    });
}

KESTRUM_EXPORT void example_resetScores(void) {
    GuardedReporting("example_resetScores", [] {
        Library& library = State();
        const std::lock_guard lock(library.mutex);
        if (library.closed) return;
        library.scores.clear();
        library.changes.clear();
        library.reset = true;
    });
}

KESTRUM_EXPORT void example_saveScore(int uid, int score) {
    GuardedReporting("example_saveScore", [&] {
        Library& library = State();
        const std::lock_guard lock(library.mutex);
        if (library.closed) return;
        library.scores[uid] = score;
        library.changes[uid] = score;
    });
}

KESTRUM_EXPORT int example_getScore(int uid) {
    return Guarded(-1, [&] {
        Library& library = State();
        const std::lock_guard lock(library.mutex);
        const auto found = library.scores.find(uid);
        return found == library.scores.end() ? -1 : found->second;
    });
}

KESTRUM_EXPORT const char* example_getData(const char* path) {
    return Guarded<const char*>(nullptr, [&]() -> const char* {
        if (!path) return nullptr;
        // Reads the file itself and leaves the shared table alone, so no lock is taken.
        const std::optional<std::string> bytes = ReadFile(path, KESTRUM_SCORE_FILE_MAX_BYTES);
        if (!bytes) return nullptr;
        std::string text;
        // One line a score, such as 7=120; a file with no scores gives an empty text, not null.
        for (const auto& [uid, score] : DecodeScoreFile(*bytes)) {
            text += std::to_string(uid) + "=" + std::to_string(score) + "\n";
        }
        return NewText(text);
    });
}

KESTRUM_EXPORT void example_freeData(const char* text) { std::free(const_cast<char*>(text)); }

KESTRUM_EXPORT int example_saveData(const char* path, const char* data) {
    return Guarded(-1, [&] {
        if (!path || !data) return -1;
        const std::lock_guard lock(State().mutex);
        const DirectoryLock writers(path);
        WriteWithin(path, data, KESTRUM_DATA_FILE_MAX_BYTES);
        return 0;
    });
}

KESTRUM_EXPORT const char* example_loadData(const char* path) {
    return Guarded<const char*>(nullptr, [&]() -> const char* {
        if (!path) return nullptr;
        const std::optional<std::string> bytes = ReadFile(path, KESTRUM_DATA_FILE_MAX_BYTES);
        // A C string would end at the first zero byte and lose the rest, so such a file is refused
        // whole.
        if (!bytes || bytes->find('\0') != std::string::npos || !IsValidUtf8(*bytes)) {
            return nullptr;
        }
        return NewText(*bytes);
    });
}

KESTRUM_EXPORT const char* kestrum_getString(const char* val1, int val2, int val3) {
    return Guarded<const char*>(nullptr, [&]() -> const char* {
        // The signs are checked before the casts below, where -1 would become a huge size_t.
        if (!val1 || val2 < 0 || val3 < 0 || !IsValidUtf8(val1)) return nullptr;
        const auto slice =
            CodePointSlice(val1, static_cast<size_t>(val2), static_cast<size_t>(val3));
        return slice ? NewText(*slice) : nullptr;
    });
}

KESTRUM_EXPORT int example_autoRun(void) { return IsAutoRun() ? 1 : 0; }

KESTRUM_EXPORT int example_isLowMemory(void) {
    return Guarded(0, [] { return IsLowMemory() ? 1 : 0; });
}

KESTRUM_EXPORT void example_finishCallBack(const char* path, const char* data1, const char* data2) {
    GuardedReporting("example_finishCallBack", [&] {
        if (!path || !data1 || !data2) return;
        const std::string score = path;
        const std::lock_guard lock(State().mutex);
        const DirectoryLock writers(score + ".done");
        WriteFileAtomically(score + ".done", ManifestLine(score, KESTRUM_SCORE_FILE_MAX_BYTES) +
                                                 ManifestLine(data1, KESTRUM_DATA_FILE_MAX_BYTES) +
                                                 ManifestLine(data2, KESTRUM_DATA_FILE_MAX_BYTES));
    });
}

KESTRUM_EXPORT void kestrum_startCallBack(const char* data) {
    GuardedReporting("kestrum_startCallBack", [&] {
        if (!data) return;
        Library& library = State();
        const std::lock_guard lock(library.mutex);
        // Replaces any earlier note; the next example_writeScores stores it.
        library.runNote = data;
    });
}
