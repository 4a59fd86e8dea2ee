/*
 * Sends each message to one process-wide sink, or to the standard streams while that sink is
 * empty.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace lumo {
namespace {

// A function-local static is built on first use, so code that logs during static initialisation
// finds it ready.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void WriteDefault(LogChannel channel, std::string_view message) {
    std::FILE* out = channel == LogChannel::Info ? stdout : stderr;
    std::fwrite(message.data(), 1, message.size(), out);
    std::fputc('\n', out);
    // Flushed per message, so the last lines survive a crash.
    std::fflush(out);
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogChannel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogChannel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogChannel::Error, message); }

void Log::Write(LogChannel channel, std::string_view message) {
    const Sink& sink = CurrentSink();
    if (sink)
        sink(channel, message);
    else
        WriteDefault(channel, message);
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace lumo
