#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/gfx/Texture.h"

namespace scenes::content {

// RGBA8 pixels, rows bottom-up as textures take them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    glm::u8vec4 At(int x, int y) const;
};

// Seeded surface pictures, `size` pixels square (a power of two), each tiling seamlessly.
Image MakeRockImage(std::uint32_t seed, int size = 256);
Image MakeSandImage(std::uint32_t seed, int size = 256);
Image MakeGrassImage(std::uint32_t seed, int size = 256);
// Boards running along u with grain, knots and dark gaps between them.
Image MakeWoodPlanksImage(std::uint32_t seed, int size = 256);
// A tangent-space normal map (x along u, y along v, z out of the surface) of a tiling height
// field of size x size values, rows bottom-up: its slopes per pixel times `strength`.
Image MakeNormalImage(std::span<const float> height, int size, float strength);
// A tangent-space normal map of small waves (x along u, y along v, z out of the surface).
Image MakeWaterNormalImage(std::uint32_t seed, int size = 256);

// A repeating, trilinear, mipmapped texture of the image.
lumo::gfx::Texture MakeTexture(const Image& image, std::string name);

// The harbour town's surfaces, tiling like the pictures above; each albedo has a normal map of
// the same relief.
// Painted plaster, near white so a tint paints it: faint stains, streaks and rough cast.
Image MakePlasterImage(std::uint32_t seed, int size = 256);
Image MakePlasterNormalImage(std::uint32_t seed, int size = 256);
// Curved clay tiles, 8 columns across u and 4 rows up v (v up the roof's slope): each row's
// lower lip lies on the row below.
Image MakeRoofTilesImage(std::uint32_t seed, int size = 256);
Image MakeRoofTilesNormalImage(std::uint32_t seed, int size = 256);
// Painted boards along u, 4 to the picture, the paint worn through here and there; pale, so a
// tint paints them.
Image MakePaintedBoardsImage(std::uint32_t seed, int size = 256);
Image MakePaintedBoardsNormalImage(std::uint32_t seed, int size = 256);

}  // namespace scenes::content
