#pragma once
#include <string>
#include <string_view>

namespace lumo::player {

// Text made safe inside HTML elements and quoted attributes.
std::string Escaped(std::string_view text);

}  // namespace lumo::player
