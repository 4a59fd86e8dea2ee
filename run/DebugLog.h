#pragma once
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

namespace Kestrum::Benchmark {

// The switchable logger of the run: status lines reach the engine log only while DEBUG is on.
class DebugLog {
public:
    static inline bool DEBUG = false;

    static void enable(bool val) { DEBUG = val; }
    static bool isEnabled() { return DEBUG; }

    template <class T>
    static void log(const T& val) {
        if (DEBUG) lumo::Log::Info(ToText(val));
    }
    template <class T>
    static void logError(const T& val) {
        if (DEBUG) lumo::Log::Error(ToText(val));
    }

private:
    // Text passes through as it is, so a line logged every frame allocates nothing.
    template <class T>
    static auto ToText(const T& val) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string_view(val);
        } else {
            std::ostringstream text;
            text << val;
            return text.str();
        }
    }
};

}  // namespace Kestrum::Benchmark
