#pragma once
#include <cstdint>
#include <string_view>

namespace lumo {

// Persistent integer settings, one "key=value" line each in FILE_NAME under the persistent
// data directory. The file is read on first use from the directory in force then and stays
// bound to it until Reload. Changes reach the disk only on Save. A file that is not a regular
// one, or too large for a settings file, is logged and the store starts empty.
class Settings {
public:
    static constexpr std::string_view FILE_NAME = "settings.txt";

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    // Keys may hold neither '=', line breaks nor NUL, and may not be empty.
    static void SetInt(std::string_view key, int32_t value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes a temporary file beside the store and renames it over the old one, so a crash
    // leaves either the old store or the new one.
    static void Save();
    // Drops unsaved changes and reads the store from the current persistent data directory.
    static void Reload();
};

}  // namespace lumo
