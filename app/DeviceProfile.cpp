/*
 * Overrides fields of a DeviceInfo with the members of a JSON object. The text passes a nesting
 * check before the parser sees it, and a parser callback notes repeated names along the way. Each
 * member then goes to a setter found by name in a table, which checks type and range before it
 * writes the field. A setter knows only what it wanted, so the calling loop adds the member's name
 * and the offending value to the message.
 */
#include "app/DeviceProfile.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace lumo::player {

namespace {

using Json = nlohmann::json;
using Setter = std::function<void(gfx::DeviceInfo&, const Json&)>;
// Kept apart from DeviceProfileError because its message is built differently: the type was right,
// so there is no wanted type to name.
struct OutOfRange {};

// Deeper than any profile needs; the parser and the printing of a value recurse, so a deeper
// text is refused before either sees it.
constexpr int MAX_NESTING = 64;
// Names reach the log, the data files and the host's report: a line each, of a sane length.
constexpr std::size_t MAX_TEXT_BYTES = 256;

// Counts brackets outside strings, in one pass without recursion.
bool NestsDeeperThan(std::string_view json, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and expose brackets
            // that are part of the text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64, the 64th open bracket passes and the 65th is refused.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// C0 controls, DEL and the C1 controls (U+0080..U+009F, "\xc2\x80".."\xc2\x9f" in UTF-8): a
// newline in a GPU name would start a line of its own in the data file.
bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, a byte such as 0xc2 would be negative and count as below 0x20, so
        // every non-ASCII name would be refused without the cast.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) return true;
        if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return true;
    }
    return false;
}

// A value for a message: ASCII with its controls escaped, and short, whatever the profile holds.
std::string Shown(const Json& value) {
    constexpr std::size_t SHOWN_BYTES = 80;
    // The last argument escapes everything beyond ASCII, so the cut at 80 bytes cannot split a
    // multi-byte character.
    const std::string text = value.dump(-1, ' ', true);
    return text.size() > SHOWN_BYTES ? text.substr(0, SHOWN_BYTES) + "..." : text;
}

// Builds the setter for one field, with its check chosen at compile time by the field's type. The
// errors thrown here hold only the wanted kind, such as "an integer", for ApplyDeviceProfile to
// complete.
template <class T>
Setter Member(T gfx::DeviceInfo::*field) {
    return [field](gfx::DeviceInfo& device, const Json& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) throw DeviceProfileError("a text");
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > MAX_TEXT_BYTES || HasControlCharacter(text))
                throw DeviceProfileError("a text of at most " + std::to_string(MAX_TEXT_BYTES) +
                                         " bytes without control characters");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) throw DeviceProfileError("true or false");
        } else {
            if (!value.is_number_integer()) throw DeviceProfileError("an integer");
            // An unsigned value beyond the int64 range turns negative here: 18446744073709551615
            // becomes -1, which would pass the range of a signed field. The is_number_unsigned
            // test below catches that.
            const auto wide = value.get<std::int64_t>();
            if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max() ||
                (value.is_number_unsigned() && wide < 0))
                throw OutOfRange();
        }
        device.*field = value.get<T>();
    };
}

// Built once, on the first call. A DeviceInfo field can be set by a profile only if it has an
// entry here, and the names are case-sensitive.
const std::map<std::string, Setter, std::less<>>& Members() {
    static const std::map<std::string, Setter, std::less<>> members{
        {"graphicsDeviceName", Member(&gfx::DeviceInfo::graphicsDeviceName)},
        {"graphicsDeviceVendor", Member(&gfx::DeviceInfo::graphicsDeviceVendor)},
        {"graphicsDeviceVersion", Member(&gfx::DeviceInfo::graphicsDeviceVersion)},
        {"graphicsShaderLevel", Member(&gfx::DeviceInfo::graphicsShaderLevel)},
        {"supportsComputeShaders", Member(&gfx::DeviceInfo::supportsComputeShaders)},
        {"supportsShadows", Member(&gfx::DeviceInfo::supportsShadows)},
        {"graphicsMemorySize", Member(&gfx::DeviceInfo::graphicsMemorySize)},
        {"systemMemorySize", Member(&gfx::DeviceInfo::systemMemorySize)},
        {"operatingSystem", Member(&gfx::DeviceInfo::operatingSystem)},
        {"deviceModel", Member(&gfx::DeviceInfo::deviceModel)},
        {"deviceName", Member(&gfx::DeviceInfo::deviceName)},
        {"systemLanguage", Member(&gfx::DeviceInfo::systemLanguage)},
    };
    return members;
}

}  // namespace

// device is taken by value, so an error halfway through the members leaves the caller's copy as it
// was. An empty object returns it unchanged.
gfx::DeviceInfo ApplyDeviceProfile(const std::string& json, gfx::DeviceInfo device) {
    if (NestsDeeperThan(json, MAX_NESTING))
        throw DeviceProfileError("nested deeper than " + std::to_string(MAX_NESTING) + " levels");
    std::set<std::string, std::less<>> names;
    std::string duplicate;
    // The parsed object keeps one value per name, so a repeated name can only be seen during the
    // parse. Depth 1 means the keys of the outermost object; returning true keeps every value.
    const auto noteDuplicates = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1 &&
            !names.insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        return true;
    };
    // The false turns off the parser's own exceptions; bad text then comes back as a discarded
    // value, tested next.
    const Json profile = Json::parse(json, noteDuplicates, false);
    if (profile.is_discarded()) throw DeviceProfileError("not valid JSON");
    if (!profile.is_object()) throw DeviceProfileError("not a JSON object");
    if (!duplicate.empty())
        throw DeviceProfileError("\"" + EscapeForLog(duplicate) + "\" is given twice");
    for (const auto& [name, value] : profile.items()) {
        const auto member = Members().find(name);
        if (member == Members().end())
            throw DeviceProfileError("\"" + EscapeForLog(name) +
                                     "\" is no member of the device information");
        try {
            // For "supportsShadows": 1 the setter throws "true or false", and the message becomes
            // "supportsShadows" takes true or false, not 1. The name needs no escaping below
            // because it matched a key of the table.
            member->second(device, value);
        } catch (const DeviceProfileError& wanted) {
            throw DeviceProfileError("\"" + name + "\" takes " + wanted.what() + ", not " +
                                     Shown(value));
        } catch (const OutOfRange&) {
            throw DeviceProfileError("\"" + name + "\" is out of range: " + Shown(value));
        }
    }
    return device;
}

}  // namespace lumo::player
