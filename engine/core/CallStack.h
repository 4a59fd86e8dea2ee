#pragma once
#include <string>

namespace lumo {

// The calling thread's stack, one frame per line (symbol names where the binary exports them),
// without this function's own frame.
std::string CallStackText();

}  // namespace lumo
