#include "engine/core/Settings.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

struct Store {
    bool loaded = false;
    fs::path file;
    std::map<std::string, int32_t, std::less<>> values;
};

Store& Shared() {
    static Store store;
    return store;
}

std::optional<std::pair<std::string_view, int32_t>> ParseLine(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    const std::string_view digits = line.substr(equals + 1);
    const char* last = digits.data() + digits.size();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return std::pair{line.substr(0, equals), value};
}

void ReadFrom(Store& store, fs::path file) {
    store = Store{true, std::move(file), {}};
    std::ifstream in(store.file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const auto entry = ParseLine(line);
        if (entry)
            store.values.insert_or_assign(std::string(entry->first), entry->second);
        else
            Log::Error("Settings: skipped corrupt line " + std::to_string(number) + " of " +
                       store.file.string() + ": " + line);
    }
}

Store& Loaded() {
    Store& store = Shared();
    if (!store.loaded) Settings::Reload();
    return store;
}

[[noreturn]] void SaveFailed(const fs::path& temporary, const fs::path& file, int error) {
    std::remove(temporary.c_str());
    Fail("Settings: cannot save " + file.string() + ": " + std::strerror(error));
}

}  // namespace

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue) {
    const Store& store = Loaded();
    const auto found = store.values.find(key);
    return found == store.values.end() ? defaultValue : found->second;
}

void Settings::SetInt(std::string_view key, int32_t value) {
    LUMO_CHECK(!key.empty() && key.find_first_of("=\r\n") == std::string_view::npos,
               "Settings: invalid key \"" + std::string(key) + "\"");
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
    fs::path temporary = store.file;
    temporary += ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) SaveFailed(temporary, store.file, errno);
    for (const auto& [key, value] : store.values)
        std::fprintf(out, "%s=%d\n", key.c_str(), static_cast<int>(value));
    // fsync before the rename, or a crash could leave the new name on an empty file.
    if (std::ferror(out) || std::fflush(out) != 0 || fsync(fileno(out)) != 0) {
        const int error = errno;
        std::fclose(out);
        SaveFailed(temporary, store.file, error);
    }
    if (std::fclose(out) != 0) SaveFailed(temporary, store.file, errno);
    if (std::rename(temporary.c_str(), store.file.c_str()) != 0)
        SaveFailed(temporary, store.file, errno);
}

void Settings::Reload() {
    ReadFrom(Shared(), fs::path(Application::PersistentDataPath()) / FILE_NAME);
}

}  // namespace lumo
