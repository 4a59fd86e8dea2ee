/*
 * Answers two yes-or-no questions from environment variables and /proc/meminfo. The memory size
 * travels as an optional number of mebibytes, and a missing or malformed one ends up empty, which
 * counts as not low. Nothing is cached, so a change of the variables shows on the next call.
 */
#include "Environment.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "FileIo.h"
#include "kestrum3d.h"

namespace lumo::scorelib {
namespace {

std::optional<uint64_t> ParseDecimal(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be one number: "3072 MB" stops early, "-1" does not parse as unsigned,
    // and a value past 64 bits sets the error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<uint64_t> MemTotalMebibytes() {
    if (const char* standIn = std::getenv("KESTRUM_MEMTOTAL_MB")) {
        if (const auto value = ParseDecimal(standIn)) return value;
    }
    // About a hundred short lines.
    constexpr size_t MEMINFO_MAX_BYTES = 64 * 1024;
    const std::optional<std::string> meminfo = ReadFile("/proc/meminfo", MEMINFO_MAX_BYTES);
    if (!meminfo) return std::nullopt;
    constexpr std::string_view KEY = "MemTotal:";
    const size_t at = meminfo->find(KEY);
    if (at == std::string::npos) return std::nullopt;
    // "MemTotal:       16318000 kB"
    const size_t begin = meminfo->find_first_not_of(' ', at + KEY.size());
    const size_t end = meminfo->find(" kB", begin);
    if (begin == std::string::npos || end == std::string::npos) return std::nullopt;
    const auto kibibytes = ParseDecimal(std::string_view(*meminfo).substr(begin, end - begin));
    if (!kibibytes) return std::nullopt;
    // Rounds down, so 3145727 kB becomes 3071 and counts as low, while 3145728 kB becomes 3072 and
    // does not.
    return *kibibytes / 1024;
}

}  // namespace

bool IsAutoRun() {
    const char* value = std::getenv("KESTRUM_AUTORUN");
    return value && std::string_view(value) == "1";
}

bool IsLowMemory() {
    const std::optional<uint64_t> total = MemTotalMebibytes();
    return total && *total < KESTRUM_LOW_MEMORY_MB;
}

}  // namespace lumo::scorelib
