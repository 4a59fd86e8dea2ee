/*
 * Keeps integer settings in one process-wide map, parsed from a text file and written back whole
 * by Save. The public calls other than Reload reach the map through Loaded, which triggers the
 * first read. Lines that do not parse are logged and left out, so one bad line does not cost the
 * others.
 */
#include "engine/core/Settings.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

struct Store {
    bool loaded = false;
    // Set when the store is read; Save writes here without asking for the directory again.
    fs::path file;
    std::map<std::string, int32_t, std::less<>> values;
};

Store& Shared() {
    static Store store;
    return store;
}

// A settings file holds a few dozen short lines.
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

bool IsStorableKey(std::string_view key) {
    // The length 4 is given because the literal holds a NUL, where a plain conversion would stop.
    return !key.empty() &&
           key.find_first_of(std::string_view("=\r\n\0", 4)) == std::string_view::npos;
}

std::optional<std::pair<std::string_view, int32_t>> ParseLine(std::string_view line) {
    // Keys cannot hold '=', so the first one ends the key: "a=b=3" gives the value text "b=3",
    // which is rejected.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || !IsStorableKey(line.substr(0, equals)))
        return std::nullopt;
    const std::string_view digits = line.substr(equals + 1);
    const char* last = digits.data() + digits.size();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), last, value);
    // The whole text must be one number that fits: "80" passes, while "", " 80", "80x" and
    // "3000000000" fail.
    if (error != std::errc() || end != last) return std::nullopt;
    return std::pair{line.substr(0, equals), value};
}

void ReadFrom(Store& store, fs::path file) {
    // Marked loaded before reading, so a refused file leaves an empty store and is not tried again
    // on each access.
    store = Store{true, std::move(file), {}};
    std::optional<std::string> text;
    try {
        text = ReadRegularFile(store.file.string(), MAX_FILE_BYTES);
    } catch (const Error& refused) {
        Log::Error(std::string("Settings: starting empty: ") + refused.what());
    }
    if (!text) return;
    std::string_view rest = *text;
    // Blank lines count too, so the logged number matches the line in the file.
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a newline takes all that remains, which ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        // When a key appears twice, the later line wins.
        if (const auto entry = ParseLine(line))
            store.values.insert_or_assign(std::string(entry->first), entry->second);
        else
            Log::Error("Settings: skipped corrupt line " + std::to_string(number) + " of " +
                       store.file.string() + ": " + EscapeForLog(line));
    }
}

Store& Loaded() {
    Store& store = Shared();
    // Reload refills the same static object, so the reference taken above stays good.
    if (!store.loaded) Settings::Reload();
    return store;
}

}  // namespace

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue) {
    const Store& store = Loaded();
    const auto found = store.values.find(key);
    return found == store.values.end() ? defaultValue : found->second;
}

void Settings::SetInt(std::string_view key, int32_t value) {
    LUMO_CHECK(IsStorableKey(key), "Settings: invalid key \"" + EscapeForLog(key) + "\"");
    Loaded().values.insert_or_assign(std::string(key), value);
}

bool Settings::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void Settings::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    const auto found = store.values.find(key);
    if (found != store.values.end()) store.values.erase(found);
}

void Settings::DeleteAll() { Loaded().values.clear(); }

void Settings::Save() {
    const Store& store = Loaded();
    std::string text;
    // The map is sorted, so equal settings give the same text whatever order they were set in.
    for (const auto& [key, value] : store.values)
        text.append(key).append("=").append(std::to_string(value)).append("\n");
    try {
        ReplaceFile(store.file.string(), text);
    } catch (const RefusedTarget& refused) {
        // Thrown again as its own type, so callers can still tell it from other errors.
        throw RefusedTarget(std::string("Settings: ") + refused.what());
    } catch (const Error& error) {
        Fail(std::string("Settings: ") + error.what());
    }
}

void Settings::Reload() {
    ReadFrom(Shared(), fs::path(Application::PersistentDataPath()) / FILE_NAME);
}

}  // namespace lumo
