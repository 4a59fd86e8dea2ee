#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/gfx/Handle.h"
#include "engine/gfx/TextureFormat.h"

namespace lumo::gfx {

enum class TextureDimension : std::uint8_t { Tex2D, Tex2DArray, Cube, Tex3D };
enum class FilterMode : std::uint8_t { Bilinear, Point, Trilinear };
enum class WrapMode : std::uint8_t { Clamp, Repeat, Mirror };

// Cube faces are layers 0..5 in GL's order: +X, -X, +Y, -Y, +Z, -Z.
inline constexpr int CUBE_FACES = 6;

// Zero-initialised fields are the defaults: a 2D RGBA8 texture, bilinear, clamped, one level.
struct TextureDesc {
    int width = 0;
    int height = 0;
    // Layers of a 2D array, slices of a 3D texture; 0 counts as 1. A cube has its six faces.
    int depth = 0;
    TextureDimension dimension = TextureDimension::Tex2D;
    TextureFormat format = TextureFormat::RGBA8;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;  // every axis
    bool mipmaps = false;
    // Above 1: anisotropic filtering up to this many samples, where the GPU has it
    // (GL_EXT_texture_filter_anisotropic), clamped to its limit.
    int anisoLevel = 0;
    // Depth formats: sampled through sampler2DShadow and kin, comparing against the reference
    // (less-or-equal passes), filtered as the filter mode says.
    bool depthCompare = false;
    // Compute kernels may bind it as a read/write image (needs an image format).
    bool randomWrite = false;
    std::string name = {};
};

// A texture with immutable storage. Pixel rows go bottom-up, as GL reads them; a level's
// layers (array layers, cube faces in order, 3D slices) follow one another.
class Texture {
public:
    explicit Texture(TextureDesc desc, std::span<const std::byte> pixels = {});
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A 2D RGBA8 texture of a PNG file, sampled as desc says (its size and format are the
    // file's; its name is the file name unless desc gives one). Throws naming the file.
    static Texture FromPng(const std::filesystem::path& path, TextureDesc desc = {});

    // Replaces all of level 0 (every layer, UploadBytesPerPixel per pixel) and rebuilds the
    // mip chain.
    void Upload(std::span<const std::byte> pixels);
    // Replaces one layer (array layer, cube face or 3D slice) of one level; the mip chain is
    // left as it is.
    void SetPixels(std::span<const std::byte> pixels, int level = 0, int layer = 0);
    void GenerateMipmaps();
    void SetFilter(FilterMode filter);
    void SetWrap(WrapMode wrap);
    void SetWrap(WrapMode u, WrapMode v, WrapMode w);
    void SetAnisoLevel(int level);
    void SetDepthCompare(bool compare);

    TextureDimension Dimension() const { return desc.dimension; }
    int Width() const { return desc.width; }
    int Height() const { return desc.height; }
    // Layers, slices or faces.
    int Depth() const { return depth; }
    int LevelWidth(int level) const;
    int LevelHeight(int level) const;
    TextureFormat Format() const { return desc.format; }
    int MipCount() const { return mipCount; }
    bool RandomWrite() const { return desc.randomWrite; }
    bool DepthCompare() const { return desc.depthCompare; }
    int AnisoLevel() const { return anisoLevel; }
    const std::string& Name() const { return desc.name; }
    // What materials and render targets hold: it finds nothing once this texture is gone.
    TextureHandle Handle() const { return handle; }
    // The live texture of a handle, or null.
    static Texture* Find(TextureHandle handle);
    // The most anisotropic samples this GPU filters with; 1 without the extension.
    static int MaxAnisoLevel();

private:
    void Bind() const;
    void Destroy();
    void ApplyFilter();

    TextureDesc desc;
    int depth = 1;
    int mipCount = 1;
    int anisoLevel = 1;
    TextureHandle handle;
    unsigned glName = 0;
    unsigned target = 0;
};

}  // namespace lumo::gfx
