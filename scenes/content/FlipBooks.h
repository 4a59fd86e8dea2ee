#pragma once
#include <cstdint>
#include <vector>

#include "scenes/content/Textures.h"

namespace scenes::content {

// Frames of light thrown by small waves: bright threads that weave and part, the last frame
// leading back into the first. Grey in colour, opaque; each frame tiles.
std::vector<Image> MakeCausticFrames(std::uint32_t seed, int frames, int size);

// Frames of a bed of embers: cracks of heat over dark coal that brighten and dim in patches,
// the last frame leading back into the first. Grey, for an emission colour to tint; tiles.
std::vector<Image> MakeEmberFrames(std::uint32_t seed, int frames, int size);

}  // namespace scenes::content
