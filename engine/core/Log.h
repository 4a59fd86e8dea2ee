#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace lumo {

enum class LogChannel { Info, Warning, Error };

// The engine log: one message per call, plain text. Tests swap the sink to capture lines.
class Log {
public:
    using Sink = std::function<void(LogChannel, std::string_view)>;

    static void Info(std::string_view message);
    // Something a scene can do without but should not have to (a reference it had to search for).
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogChannel channel, std::string_view message);

    // Returns the sink it replaced; an empty sink restores the default (information on
    // stdout, warnings and errors on stderr).
    static Sink SetSink(Sink sink);
};

}  // namespace lumo
