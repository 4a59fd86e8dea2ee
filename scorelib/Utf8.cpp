/*
 * Walks UTF-8 text one sequence at a time, to validate it or to cut it by code points.
 * SequenceLength judges the sequence at the front, and both public functions advance by its
 * result. Slicing does not test that result for 0, so its text has to be valid beforehand.
 */
#include "Utf8.h"

namespace lumo::scorelib {
namespace {

// Length of the well-formed sequence at the start of `text`, 0 when there is none.
size_t SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    // Only the second byte has a range that depends on the lead: E0 80 80 fails here because 80 is
    // below A0.
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::optional<std::string_view> CodePointSlice(std::string_view text, size_t start, size_t length) {
    size_t begin = 0;
    for (size_t skipped = 0; skipped < start; ++skipped) {
        // Running out with code points still to skip is a failure; landing exactly on the end
        // gives an empty slice. For code points of 1, 2 and 3 bytes, start 1 and length 1 give
        // begin 1 and end 3.
        if (begin == text.size()) return std::nullopt;
        begin += SequenceLength(text.substr(begin));
    }
    size_t end = begin;
    for (size_t taken = 0; taken < length && end < text.size(); ++taken) {
        end += SequenceLength(text.substr(end));
    }
    return text.substr(begin, end - begin);
}

}  // namespace lumo::scorelib
