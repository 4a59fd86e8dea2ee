/*
 * Keeps an RGB8 picture in CPU memory next to a GPU texture of the same size. Pixel reads and
 * writes, and copies from a render target, work on the CPU bytes alone; Apply then sends the whole
 * picture to the texture. Pixel coordinates may lie outside the picture, as Offset wraps them by
 * the texture's own wrap mode.
 */
#include "engine/gfx/ReadableTexture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"

namespace lumo::gfx {
namespace {

constexpr int RGB_BYTES = 3;

TextureDesc DescOf(int width, int height, std::string name, WrapMode wrap) {
    LUMO_CHECK(width > 0 && height > 0, "ReadableTexture '" + name + "': size " +
                                            std::to_string(width) + "x" + std::to_string(height) +
                                            " is not positive");
    return {.width = width,
            .height = height,
            .format = TextureFormat::RGB8,
            .filter = FilterMode::Trilinear,
            .wrap = wrap,
            .mipmaps = true,
            .name = std::move(name)};
}

// Brings a coordinate into 0 to size - 1.
int Wrap(int coordinate, int size, WrapMode wrap) {
    switch (wrap) {
        case WrapMode::Clamp: return std::clamp(coordinate, 0, size - 1);
        // The remainder of a negative number is negative in C++, hence the second step: with size
        // 4, -1 becomes -1 + 4 = 3.
        case WrapMode::Repeat: return (coordinate % size + size) % size;
        case WrapMode::Mirror: {
            // A period is the picture followed by its mirror image. With size 4, coordinate 5
            // gives 8 - 1 - 5 = 2, and -1 becomes 7 and then 0.
            const int period = 2 * size;
            const int inPeriod = (coordinate % period + period) % period;
            return inPeriod < size ? inPeriod : period - 1 - inPeriod;
        }
    }
    return 0;
}

// Clamps to 0 to 1 and rounds to the nearest step: 0.5 gives 127.5 and so 128, and 3.0 gives 255.
std::uint8_t ToByte(float channel) {
    // NaN counts as black rather than reaching the cast.
    if (!(channel > 0.0f)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}

}  // namespace

ReadableTexture::ReadableTexture(int width, int height, std::string name,
                                 std::span<const std::uint8_t> rgb, WrapMode wrap)
    : gpu(DescOf(width, height, std::move(name), wrap)),
      wrap(wrap),
      pixels(static_cast<std::size_t>(width) * height * RGB_BYTES) {
    if (!rgb.empty()) {
        LUMO_CHECK(rgb.size() == pixels.size(),
                   "ReadableTexture '" + Name() + "' needs " + std::to_string(pixels.size()) +
                       " bytes of RGB, got " + std::to_string(rgb.size()));
        std::ranges::copy(rgb, pixels.begin());
    }
    Apply();
}

// Byte position of a texel in tightly packed rows: in a 4x4 picture, (1, 2) is at (2 * 4 + 1) * 3
// = 27.
std::size_t ReadableTexture::Offset(int x, int y) const {
    return (static_cast<std::size_t>(Wrap(y, Height(), wrap)) * Width() + Wrap(x, Width(), wrap)) *
           RGB_BYTES;
}

glm::vec4 ReadableTexture::GetPixel(int x, int y) const {
    const std::uint8_t* texel = pixels.data() + Offset(x, y);
    return {texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, 1.0f};
}

// Drops alpha, and reaches the GPU only with the next Apply.
void ReadableTexture::SetPixel(int x, int y, const glm::vec4& color) {
    std::uint8_t* texel = pixels.data() + Offset(x, y);
    for (int channel = 0; channel < RGB_BYTES; ++channel) texel[channel] = ToByte(color[channel]);
}

void ReadableTexture::ReadPixels(const RenderTarget& target, int destX, int destY) {
    const std::size_t count = static_cast<std::size_t>(target.Width()) * target.Height() * 4;
    std::vector<std::uint8_t> rgba(count);
    const TextureFormat format = target.Desc().colorFormat;
    // Other formats are read as floats, and ToByte cuts values outside 0 to 1.
    if (format == TextureFormat::RGBA8 || format == TextureFormat::RGB8) {
        gfx::ReadPixels(target, rgba);
    } else {
        std::vector<float> floats(count);
        ReadPixelsFloat(target, floats);
        std::ranges::transform(floats, rgba.begin(), ToByte);
    }
    // Clips to the overlap, because Offset would wrap pixels past an edge onto other texels. A
    // target 8 wide copied to destX -2 of a picture 5 wide uses columns 2 to 6, which land on 0 to
    // 4.
    const int firstX = std::max(0, -destX);
    const int firstY = std::max(0, -destY);
    const int lastX = std::min(target.Width(), Width() - destX);
    const int lastY = std::min(target.Height(), Height() - destY);
    for (int y = firstY; y < lastY; ++y)
        for (int x = firstX; x < lastX; ++x) {
            const std::uint8_t* from =
                rgba.data() + (static_cast<std::size_t>(y) * target.Width() + x) * 4;
            std::copy_n(from, RGB_BYTES, pixels.data() + Offset(destX + x, destY + y));
        }
}

void ReadableTexture::Apply() { gpu.Upload(std::as_bytes(std::span(pixels))); }

// The constructor has already uploaded the picture without the target's pixels, so a second Apply
// has to follow the read.
ReadableTexture ReadTargetPixels(const RenderTarget& target, std::string name) {
    ReadableTexture copy(target.Width(), target.Height(),
                         name.empty() ? target.Name() + " pixels" : std::move(name));
    copy.ReadPixels(target);
    copy.Apply();
    return copy;
}

}  // namespace lumo::gfx
