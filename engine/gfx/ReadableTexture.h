#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/gfx/Texture.h"

namespace lumo::gfx {

class RenderTarget;

// A 24-bit RGB texture (8 bits a channel, no alpha) whose pixels the CPU keeps, so GetPixel
// answers without the GPU: gradients that behaviours look colours up in, and read-backs of
// targets. The GPU copy has a full mip chain; writes reach it at Apply. Rows go bottom-up.
class ReadableTexture {
public:
    // Pixels: width * height * 3 bytes, or empty for black. Throws naming the texture when the
    // size is not positive or the pixels do not fit it.
    ReadableTexture(int width, int height, std::string name, std::span<const std::uint8_t> rgb = {},
                    WrapMode wrap = WrapMode::Clamp);

    // The colour at (x, y), alpha 1. Coordinates outside the texture follow its wrap mode:
    // clamped (a column equal to the width reads the last one), repeated or mirrored.
    glm::vec4 GetPixel(int x, int y) const;
    // Colour channels are clamped to 0..1; alpha is dropped.
    void SetPixel(int x, int y, const glm::vec4& color);
    // Copies the whole of target (RGBA8, RGB8 or a float format, clamped to 0..1) into the pixels
    // at (destX, destY); the part that falls outside this texture is dropped. The GPU copy and its
    // mips stay as they are until Apply. Waits for the GPU.
    void ReadPixels(const RenderTarget& target, int destX = 0, int destY = 0);
    // Uploads the pixels and rebuilds the mip chain.
    void Apply();

    int Width() const { return gpu.Width(); }
    int Height() const { return gpu.Height(); }
    const std::string& Name() const { return gpu.Name(); }
    std::span<const std::uint8_t> Pixels() const { return pixels; }
    // What materials sample.
    const Texture& GpuTexture() const { return gpu; }

private:
    std::size_t Offset(int x, int y) const;

    Texture gpu;
    WrapMode wrap;
    std::vector<std::uint8_t> pixels;
};

// A readable copy of everything target holds now, its mip chain built from it: the whole
// read-back that behaviours sample sky colours from. Waits for the GPU; never per frame.
ReadableTexture ReadTargetPixels(const RenderTarget& target, std::string name = {});

}  // namespace lumo::gfx
