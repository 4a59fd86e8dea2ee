/*
 * Turns UTF-8 text into codepoints one call at a time, with the caller's offset as the only state.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace lumo::ui {

// `at` must be below text.size(), since the lead byte is read unchecked.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4 || at + extra > text.size()) return REPLACEMENT_CHARACTER;
    // Keeps the lead's payload bits: 0xE2 has extra 2, and 0x3F >> 2 = 0x0F leaves 2.
    char32_t codepoint = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) return REPLACEMENT_CHARACTER;
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    at += extra;
    return codepoint;
}

}  // namespace lumo::ui
