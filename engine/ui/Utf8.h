#pragma once
#include <cstddef>
#include <string_view>

namespace lumo::ui {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes the codepoint at `at` and steps past it; malformed bytes give U+FFFD one at a time.
char32_t NextCodepoint(std::string_view text, std::size_t& at);

}  // namespace lumo::ui
