#pragma once
#include <cstddef>
#include <vector>

namespace scenes {

// RGBA8 pictures made in code, rows bottom-up as textures take them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::byte> rgba;
};

// A harbour at dusk: a sky from deep blue to orange, the sun and its glow, layered hills, a pier
// of posts and the sun's path on the water. Fine edges everywhere, so a blur shows.
Picture HarbourAtDusk(int width, int height);
// A lens chart: a fine checkerboard under concentric rings and a colour wheel, so that a lens
// distortion bends every line.
Picture LensChart(int width, int height);

}  // namespace scenes
