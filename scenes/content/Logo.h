#pragma once
#include "scenes/content/Textures.h"

namespace scenes::content {

// The suite's mark: a "K" inside a ring, white on clear, `size` pixels square.
Image MakeKestrumLogo(int size);

}  // namespace scenes::content
