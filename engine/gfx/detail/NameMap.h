#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lumo::gfx::detail {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Looked up by string_view without building a std::string.
template <typename T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

}  // namespace lumo::gfx::detail
