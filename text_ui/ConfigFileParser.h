#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrum::Benchmark {

// Options from configuration files of "key = value" lines, kept for the process, and the
// conversions of their texts. Lines are upper-cased before they are split, so keys and values
// are stored in capitals; a later line with the same key wins.
class ConfigFileParser {
public:
    static inline std::map<std::string, std::string, std::less<>> options;

    // Nothing for no file name. A file that cannot be read throws an error naming it.
    static void Parse(const std::optional<std::string>& ConfigFileName);
    // Malformed lines and remarks ("// ...") are skipped without a word.
    static void ProcessLine(std::string_view line);
    // Options come from files only: this reads nothing.
    static void ParseCommandLines() {}

    // A text that is no boolean or number logs " Unable to convert to ...:<text>" and gives
    // false or 0. Numbers read alike in every locale.
    static bool ConfigStringToBool(std::string_view s);
    static float ConfigStringToFloat(std::string_view s);
    static int32_t ConfigStringToInt(std::string_view s);
};

}  // namespace Kestrum::Benchmark
