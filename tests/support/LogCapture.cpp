/*
 * Swaps in a log sink that stores each line with its channel, and puts the former sink back on
 * destruction.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace lumo::test {

LogCapture::LogCapture() {
    // The sink holds this object's address, and nested captures must end in reverse order, since
    // each restores the sink it found.
    previous = Log::SetSink([this](LogChannel channel, std::string_view text) {
        lines.push_back({channel, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

std::vector<std::string> LogCapture::Texts(LogChannel channel) const {
    std::vector<std::string> texts;
    for (const Line& line : lines)
        if (line.channel == channel) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(LogChannel channel, const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
        return line.channel == channel && line.text.find(text) != std::string::npos;
    });
}

}  // namespace lumo::test
