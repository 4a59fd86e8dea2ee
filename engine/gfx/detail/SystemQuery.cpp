/*
 * Fills a DeviceInfo with facts about the machine, read from /proc, /sys, /etc/os-release, uname
 * and the locale variables. QuerySystem calls one helper per fact and joins the results. The file
 * helpers give empty text or zero when a file cannot be read, and QuerySystem falls back on the
 * kernel's own values for the system and model names.
 */
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/gfx/DeviceInfo.h"

namespace lumo::gfx::detail {
namespace {

std::string ReadFile(const char* path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string TrimLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

int MemTotalMB() {
    std::istringstream meminfo(ReadFile("/proc/meminfo"));
    std::string key;
    long kilobytes = 0;
    // Reads a line such as "MemTotal: 16384000 kB" as key and number, which gives 16000, and skips
    // the unit up to the end of the line.
    while (meminfo >> key >> kilobytes) {
        if (key == "MemTotal:") return static_cast<int>(kilobytes / 1024);
        meminfo.ignore(64, '\n');
    }
    return 0;
}

std::string PrettyName() {
    std::istringstream release(ReadFile("/etc/os-release"));
    for (std::string line; std::getline(release, line);) {
        if (!line.starts_with("PRETTY_NAME=")) continue;
        std::string value = line.substr(12);
        // The size check keeps a value that is one lone quote from being cut at both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

// The Chinese script a locale's region writes.
std::string_view ChineseScript(std::string_view region) {
    for (std::string_view simplified : {"CN", "SG", "MY"})
        if (region == simplified) return "-Hans";
    for (std::string_view traditional : {"TW", "HK", "MO"})
        if (region == traditional) return "-Hant";
    return {};
}

std::string Language() {
    // In order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable set
    // to nothing counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (!locale || !*locale) continue;
        std::string_view text(locale);
        if (text == "C" || text.starts_with("C.") || text == "POSIX") return "en";
        // Drops encoding and modifier: "zh_TW.UTF-8" becomes "zh_TW" and ends as "zh-Hant", while
        // "de_DE@euro" ends as "de".
        text = text.substr(0, text.find_first_of(".@"));
        const std::size_t underscore = text.find('_');
        const std::string language(text.substr(0, underscore));
        if (language != "zh" || underscore == std::string_view::npos) return language;
        return language + std::string(ChineseScript(text.substr(underscore + 1)));
    }
    return "en";
}

}  // namespace

void QuerySystem(DeviceInfo& info) {
    info.systemMemorySize = MemTotalMB();
    utsname system{};
    uname(&system);
    const std::string kernel =
        std::string(system.sysname) + " " + system.release + " " + system.machine;
    const std::string distribution = PrettyName();
    info.operatingSystem = distribution.empty() ? kernel : distribution + " (" + kernel + ")";
    info.deviceModel = TrimLine(ReadFile("/sys/class/dmi/id/product_name"));
    if (info.deviceModel.empty()) info.deviceModel = system.machine;
    char host[256] = {};
    // One byte less than the zeroed buffer, so a name that is cut off still ends in a zero.
    gethostname(host, sizeof(host) - 1);
    info.deviceName = host;
    info.systemLanguage = Language();
}

}  // namespace lumo::gfx::detail
