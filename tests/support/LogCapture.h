#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace lumo::test {

// Captures every engine log line for the life of the object, then restores the previous sink.
class LogCapture {
public:
    struct Line {
        LogChannel channel;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    std::vector<std::string> Texts(LogChannel channel) const;
    bool Contains(LogChannel channel, const std::string& text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    Log::Sink previous;
};

}  // namespace lumo::test
