// The player's command line: the input split at NUL bytes into arguments.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        args.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    if (size == 0) args.clear();

    std::string error;
    const auto options = lumo::player::ParseCommandLine(args, error);
    if (!options) {
        // A refusal always says why.
        if (error.empty()) std::abort();
        return 0;
    }
    // What the parser accepts is what the player can use.
    if (options->screenWidth <= 0 || options->screenHeight <= 0) std::abort();
    if (options->timeoutSeconds && !(*options->timeoutSeconds > 0.0)) std::abort();
    if (options->repeat < 1) std::abort();
    // Golden frames are written by the validation pass only, into a folder named.
    if (options->writeGolden && (!options->validate || options->goldenDir.empty())) std::abort();
    return 0;
}
