#pragma once
#include <optional>
#include <string_view>

namespace lumo::scorelib {

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The part of valid UTF-8 `text` from code point `start`, `length` code points long, cut short at
// the end; none when `start` is past the end.
std::optional<std::string_view> CodePointSlice(std::string_view text, size_t start, size_t length);

}  // namespace lumo::scorelib
