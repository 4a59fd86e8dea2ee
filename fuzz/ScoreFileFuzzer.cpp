// The score file as a host hands it to the score library: the input is written where the library
// reads it, then every entry point that reads a file runs on it, and what a load accepts must
// survive a write and a second read unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "scorelib/kestrum3d.h"

namespace {

namespace fs = std::filesystem;

fs::path directory;
// stderr as it was at start: under -close_fd_mask=2 the library's own lines go nowhere.
std::FILE* report = stderr;

void Expect(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(report, "score file fuzzer: %s\n", what);
    std::fflush(report);
    std::abort();
}

std::optional<std::string> Take(const char* text) {
    if (!text) return std::nullopt;
    std::string copy = text;
    example_freeData(text);
    return copy;
}

int CountLines(const std::string& text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

// Every "<uid>=<score>" line of a dump is what the loaded table holds.
bool TableMatches(const std::string& dump) {
    std::size_t start = 0;
    while (start < dump.size()) {
        const std::size_t end = dump.find('\n', start);
        const std::string line = dump.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) return false;
        const int uid = std::stoi(line.substr(0, equals));
        const int score = std::stoi(line.substr(equals + 1));
        if (example_getScore(uid) != score) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // tmpfs when there is one: the library flushes every file it writes to disk.
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "lumo-fuzz-score-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    directory = pattern;
    std::atexit([] { fs::remove_all(directory); });
    if (std::FILE* copy = fdopen(dup(STDERR_FILENO), "w")) report = copy;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string path = (directory / "lumo.data").string();
    const std::string copy = (directory / "copy.data").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << input;

    // Neither reads the table nor touches the file.
    const std::optional<std::string> dump = Take(example_getData(path.c_str()));
    const std::optional<std::string> text = Take(example_loadData(path.c_str()));
    if (text) Expect(*text == input, "example_loadData changed the bytes");

    const int loaded = example_loadScores(path.c_str());
    if (dump) {
        Expect(loaded == CountLines(*dump), "example_loadScores and example_getData disagree");
        Expect(TableMatches(*dump), "example_getScore disagrees with example_getData");
    } else {
        Expect(loaded == 0 || loaded == -1, "a file example_getData refuses was loaded");
    }

    example_writeScores(copy.c_str());
    const std::optional<std::string> again = Take(example_getData(copy.c_str()));
    Expect(again.has_value(), "the library cannot read the file it wrote");
    Expect(*again == dump.value_or(""), "a written table reads back different");

    // The input as caller text, cut at its first NUL byte.
    if (size >= 2) {
        const std::string caller(input.c_str() + 2);
        example_freeData(kestrum_getString(caller.c_str(), data[0] % 16, data[1] % 16));
    }

    // Set-aside and temporary files pile up otherwise.
    for (const auto& entry : fs::directory_iterator(directory)) fs::remove_all(entry.path());
    return 0;
}
