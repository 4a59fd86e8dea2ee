#pragma once
#include <cstdint>

namespace lumo::gfx {

// Pixel formats of textures and render targets. 16F formats take 32-bit floats on upload.
enum class TextureFormat : std::uint8_t {
    RGBA8,
    R8,
    RG16F,
    RGBA16F,
    RGBA32F,
    R32F,
    Depth24,
    Depth32F,
    Depth16,
    R32UI,  // read through usampler2D and kin; unfiltered
    RGB8,   // 24-bit colour without alpha: three bytes a pixel on upload
};

inline constexpr int TEXTURE_FORMAT_COUNT = 11;

const char* FormatName(TextureFormat format);
bool IsDepthFormat(TextureFormat format);
bool IsIntegerFormat(TextureFormat format);
// Formats a compute kernel may bind as a read/write image (GLES 3.1 image formats).
bool IsImageFormat(TextureFormat format);
// Bytes of one pixel as Texture::Upload expects it.
int UploadBytesPerPixel(TextureFormat format);

}  // namespace lumo::gfx
