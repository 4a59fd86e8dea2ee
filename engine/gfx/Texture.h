#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "engine/gfx/Handle.h"
#include "engine/gfx/TextureFormat.h"

namespace lumo::gfx {

enum class FilterMode : std::uint8_t { Bilinear, Point, Trilinear };
enum class WrapMode : std::uint8_t { Clamp, Repeat, Mirror };

// Zero-initialised fields are the defaults: RGBA8, bilinear, clamped, one level.
struct TextureDesc {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    bool mipmaps = false;
    // Compute kernels may bind it as a read/write image (needs an image format).
    bool randomWrite = false;
    std::string name = {};
};

// A 2D texture with immutable storage. Pixel rows go bottom-up, as GL reads them.
class Texture {
public:
    explicit Texture(TextureDesc desc, std::span<const std::byte> pixels = {});
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces level 0 (UploadBytesPerPixel per pixel) and rebuilds the mip chain.
    void Upload(std::span<const std::byte> pixels);
    void GenerateMipmaps();
    void SetFilter(FilterMode filter);
    void SetWrap(WrapMode wrap);

    int Width() const { return desc.width; }
    int Height() const { return desc.height; }
    TextureFormat Format() const { return desc.format; }
    int MipCount() const { return mipCount; }
    bool RandomWrite() const { return desc.randomWrite; }
    const std::string& Name() const { return desc.name; }
    // What materials and render targets hold: it finds nothing once this texture is gone.
    TextureHandle Handle() const { return handle; }
    // The live texture of a handle, or null.
    static Texture* Find(TextureHandle handle);

private:
    void Bind() const;
    void Destroy();

    TextureDesc desc;
    int mipCount = 1;
    TextureHandle handle;
    unsigned glName = 0;
};

}  // namespace lumo::gfx
