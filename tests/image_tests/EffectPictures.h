/*
 * Makes test pictures on the CPU, uploads them as textures and reads render targets back into
 * floats for comparison. Pixels and MakeSource turn a colour function into an RGBA8 texture,
 * ReadPicture brings a result back as a Picture, and MaxDifference reduces two of those to one
 * number to hold against a tolerance. PoseAsGpu changes the reported GPU name, not the hardware
 * that does the drawing.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"

namespace lumo::test {

// RGBA pixels as floats, rows bottom-up, whatever the format they were read from.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<float> rgba;

    // The coordinates must lie inside the picture, as nothing checks them. In a picture 33 wide,
    // (16, 16) starts at float (16 * 33 + 16) * 4 = 2176.
    glm::vec4 At(int x, int y) const {
        const float* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

inline Picture ReadPicture(const gfx::RenderTarget& target) {
    Picture picture{target.Width(), target.Height(), {}};
    picture.rgba.resize(static_cast<std::size_t>(target.Width()) * target.Height() * 4);
    // RGBA8 is read as bytes and scaled here, so 255 becomes exactly 1.0; other formats are read
    // as floats directly.
    if (target.ColorTexture().Format() == gfx::TextureFormat::RGBA8) {
        std::vector<std::uint8_t> bytes(picture.rgba.size());
        gfx::ReadPixels(target, bytes);
        std::transform(bytes.begin(), bytes.end(), picture.rgba.begin(),
                       [](std::uint8_t b) { return b / 255.0f; });
    } else {
        gfx::ReadPixelsFloat(target, picture.rgba);
    }
    return picture;
}

// The largest difference of any channel of any pixel.
inline float MaxDifference(const Picture& a, const Picture& b) {
    float most = 0.0f;
    // Both pictures must have the same size, since the loop runs over the first one's length and
    // indexes the second with it.
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        most = std::max(most, std::abs(a.rgba[i] - b.rgba[i]));
    return most;
}

// RGBA8 pixels of colour(x, y), channels 0..1, rows bottom-up.
inline std::vector<std::byte> Pixels(int width, int height,
                                     const std::function<glm::vec4(int, int)>& color) {
    std::vector<std::byte> pixels(static_cast<std::size_t>(width) * height * 4);
    // Clamped before scaling because a value outside 0..1 would not fit a byte and would wrap.
    // Rounding to nearest turns 0.5 (127.5) into 128.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c] = static_cast<std::byte>(
                    std::lround(std::clamp(color(x, y)[c], 0.0f, 1.0f) * 255.0f));
    return pixels;
}

inline gfx::Texture MakeSource(int width, int height,
                               const std::function<glm::vec4(int, int)>& color) {
    return gfx::Texture({.width = width, .height = height, .name = "source"},
                        Pixels(width, height, color));
}

// Colours that change from pixel to pixel without a pattern a blur could keep.
inline glm::vec4 Noise(int x, int y) {
    // Unsigned arithmetic wraps by definition, so the result is the same on every run. Keeping the
    // low eight bits over 255 gives values a byte holds exactly, so the upload loses nothing.
    const auto hash = [](unsigned v) {
        v ^= v >> 16;
        v *= 0x7feb352dU;
        v ^= v >> 15;
        return (v & 0xffU) / 255.0f;
    };
    const unsigned seed =
        static_cast<unsigned>(x) * 73856093U ^ static_cast<unsigned>(y) * 19349663U;
    // Neighbouring seeds give the three channels unrelated values; alpha stays opaque.
    return {hash(seed), hash(seed + 1), hash(seed + 2), 1.0f};
}

// This machine's GPU under another name, compute shaders and all.
inline void PoseAsGpu(const std::string& name) {
    // Starts from the info currently in force, so everything but the name is kept. The override
    // remains until it is replaced or cleared.
    gfx::DeviceInfo device = gfx::GetDeviceInfo();
    device.graphicsDeviceName = name;
    gfx::SetDeviceOverride(device);
}

}  // namespace lumo::test
