/*
 * Turns the calling thread's stack into text with the C library's backtrace functions.
 */
#include "engine/core/CallStack.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace lumo {

std::string CallStackText() {
    constexpr int MAX_FRAMES = 64;
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    // The symbols come as one malloc'ed block, or null if that fails; then each frame still gets a
    // line.
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                               &std::free);
    std::string text;
    for (int i = 1; i < count; ++i) {
        if (!text.empty()) text += '\n';
        text += symbols ? symbols.get()[i] : "?";
    }
    return text;
}

}  // namespace lumo
