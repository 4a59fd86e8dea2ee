#pragma once
#include <cstdint>
#include <span>

namespace lumo::gfx {

class RenderTarget;

// Whole-target read-back, rows bottom-up as GL stores them. It waits for the GPU: for tests,
// screenshots and results, never per frame.
// RGBA8 targets: width * height * 4 bytes.
void ReadPixels(const RenderTarget& target, std::span<std::uint8_t> rgba);
// Float targets (RGBA32F, RGBA16F, R32F, RG16F): width * height * 4 floats, as RGBA.
void ReadPixelsFloat(const RenderTarget& target, std::span<float> rgba);

}  // namespace lumo::gfx
