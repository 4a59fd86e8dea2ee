#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumo::gfx {

class RenderTarget;
class Texture;

// Whole-target read-back, rows bottom-up as GL stores them. It waits for the GPU: for tests,
// screenshots and results, never per frame.
// RGBA8 (and RGB8, read with alpha 255) targets: width * height * 4 bytes.
void ReadPixels(const RenderTarget& target, std::span<std::uint8_t> rgba);
// Float targets (RGBA32F, RGBA16F, R32F, RG16F): width * height * 4 floats, as RGBA.
void ReadPixelsFloat(const RenderTarget& target, std::span<float> rgba);

// One layer (array layer, cube face, 3D slice) of one level of a colour texture, the same way.
void ReadPixels(const Texture& texture, std::span<std::uint8_t> rgba, int level = 0, int layer = 0);
void ReadPixelsFloat(const Texture& texture, std::span<float> rgba, int level = 0, int layer = 0);

// All six faces of one level of an RGBA8 cube, in GL's face order, laid out as Upload takes
// them.
std::vector<std::uint8_t> ReadCubemap(const Texture& cube, int level = 0);

// A texture copy of what the target holds now, with its mip chain built from it: RGBA8 stays
// RGBA8, float targets become RGBA16F. The CPU keeps no pixels; read the copy back for them.
Texture ReadToTexture(const RenderTarget& target, std::string name = {});

}  // namespace lumo::gfx
