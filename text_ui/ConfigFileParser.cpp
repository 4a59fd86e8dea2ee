/*
 * Reads a configuration file into the shared options map and converts option texts to booleans,
 * floats and integers. Parse takes the whole file, cuts it into lines and hands each to
 * ProcessLine, which stores one key and value. The conversions do not look into the map: the
 * caller passes them the text. Options add up over several Parse calls, since nothing here clears
 * them.
 */
#include "text_ui/ConfigFileParser.h"

#include <charconv>
#include <system_error>

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Kestrum::Benchmark {
namespace {

constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
constexpr std::string_view REMARK = "//";

// The result is a view into the argument, so it must not outlive that text.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

// ASCII letters only, whatever the locale: a Turkish locale would make "i" a dotted capital.
std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Only text is converted, so upperWord must already be in capitals.
bool EqualsIgnoringCase(std::string_view text, std::string_view upperWord) {
    return UpperCase(text) == upperWord;
}

// The whole text, white space around it and a leading "+" allowed, with '.' as the decimal
// point in every locale (from_chars reads no locale).
template <class Number>
bool ParseNumber(std::string_view s, Number& value) {
    std::string_view text = Trim(s);
    // from_chars accepts no leading plus, so it is dropped here. "+-5" keeps its plus and fails;
    // without that check it would read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring stop == end rejects trailing text: "12px" stops at the "p". Empty text and numbers
    // out of range come back as errors.
    return error == std::errc() && stop == end;
}

void ReportFailure(std::string_view what, std::string_view s) {
    lumo::Log::Info(" Unable to convert to " + std::string(what) + ":" + std::string(s));
}

}  // namespace

void ConfigFileParser::Parse(const std::optional<std::string>& ConfigFileName) {
    if (!ConfigFileName) return;
    const std::optional<std::string> text = lumo::ReadRegularFile(*ConfigFileName, MAX_FILE_BYTES);
    if (!text) lumo::Fail("cannot read configuration file " + *ConfigFileName + ": no such file");
    std::string_view rest = *text;
    // Left in place, the mark would become part of the first key.
    if (rest.starts_with(UTF8_BOM)) rest.remove_prefix(UTF8_BOM.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        ProcessLine(line);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

void ConfigFileParser::ProcessLine(std::string_view line) {
    // The views below point into this string, so it must live until the option is stored.
    const std::string upper = UpperCase(line);
    const std::string_view text = upper;
    if (text.empty() || text.starts_with(REMARK)) return;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view key = Trim(text.substr(0, equals));
    const std::string_view afterKey = text.substr(equals + 1);
    // Text after a second "=" is dropped.
    std::string value(Trim(afterKey.substr(0, afterKey.find('='))));
    // Quotes go after the trimming, so spaces just inside them stay in the value.
    std::erase(value, '"');
    const std::size_t remark = value.find(REMARK);
    // A value that is only a remark stores nothing and leaves an earlier value standing, whereas
    // "key=" stores an empty text.
    if (remark == 0) return;
    if (remark != std::string::npos) value = Trim(std::string_view(value).substr(0, remark));
    options.insert_or_assign(std::string(key), std::move(value));
}

bool ConfigFileParser::ConfigStringToBool(std::string_view s) {
    const std::string_view word = Trim(s);
    if (EqualsIgnoringCase(word, "TRUE")) return true;
    if (!EqualsIgnoringCase(word, "FALSE")) ReportFailure("boolean", s);
    return false;
}

float ConfigFileParser::ConfigStringToFloat(std::string_view s) {
    float value = 0.0f;
    if (ParseNumber(s, value)) return value;
    ReportFailure("float", s);
    return 0.0f;
}

// "1.5" and 2147483648, one above the largest int32_t, both log a failure and give 0.
int32_t ConfigFileParser::ConfigStringToInt(std::string_view s) {
    int32_t value = 0;
    if (ParseNumber(s, value)) return value;
    ReportFailure("int", s);
    return 0;
}

}  // namespace Kestrum::Benchmark
