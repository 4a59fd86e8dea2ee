// The settings file as the store finds it in the persistent data directory: read it, look up the
// keys its lines name, save, read again; a saved store must read back to the same values and
// save to the same bytes.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace {

namespace fs = std::filesystem;

fs::path directory;

void Expect(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "settings fuzzer: %s\n", what);
    std::abort();
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a key held when looked up: absent, or a value.
std::vector<std::optional<int32_t>> LookUp(const std::vector<std::string>& keys) {
    std::vector<std::optional<int32_t>> values;
    for (const std::string& key : keys) {
        if (lumo::Settings::HasKey(key))
            values.emplace_back(lumo::Settings::GetInt(key, -1));
        else
            values.emplace_back(std::nullopt);
    }
    return values;
}

// Every line's text before its first '=', and the whole line, as keys to look up.
std::vector<std::string> CandidateKeys(std::string_view text) {
    std::vector<std::string> keys;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        keys.emplace_back(line);
        if (line.ends_with('\r')) keys.emplace_back(line.substr(0, line.size() - 1));
        if (const std::size_t equals = line.find('='); equals != std::string_view::npos)
            keys.emplace_back(line.substr(0, equals));
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // tmpfs when there is one: every save is flushed to disk.
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "lumo-fuzz-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    directory = pattern;
    std::atexit([] { fs::remove_all(directory); });
    lumo::Application::SetPersistentDataPath(directory.string());
    // Corrupt lines are logged; millions of them would drown the fuzzer's own output.
    lumo::Log::SetSink([](lumo::LogChannel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path file = directory / lumo::Settings::FILE_NAME;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << input;

    lumo::Settings::Reload();
    const std::vector<std::string> keys = CandidateKeys(input);
    const auto read = LookUp(keys);

    lumo::Settings::Save();
    const std::string saved = ReadAll(file);
    lumo::Settings::Reload();
    Expect(LookUp(keys) == read, "a saved store reads back different values");

    lumo::Settings::Save();
    Expect(ReadAll(file) == saved, "saving what was read changes the file");
    return 0;
}
