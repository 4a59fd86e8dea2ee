/*
 * Owns a GL texture from allocation to deletion: 2D, 2D array, cube or 3D, with its pixels,
 * mipmaps and sampling state. The constructor validates the description, allocates fixed-size
 * storage, then sets sampling and uploads any pixels. Each live texture is also registered in a
 * handle table whose slot points back at the owning object, so moves must repoint it and Destroy
 * must remove it. Methods that change GL state bind the texture first, and filter changes go
 * through ApplyFilter, which derives the GL parameters from the stored settings.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"
#include "engine/gfx/detail/GLFormats.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/Resources.h"

namespace lumo::gfx {
namespace {

// Bilinear blends texels within the nearest mip level, Trilinear also between two levels. Without
// mipmaps the two come out the same.
GLint MinFilter(FilterMode filter, bool mipmapped) {
    switch (filter) {
        case FilterMode::Point: return mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        case FilterMode::Bilinear: return mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        case FilterMode::Trilinear: return mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    }
    // Reached only by a value outside the enum.
    return GL_LINEAR;
}

GLint Wrap(WrapMode wrap) {
    switch (wrap) {
        case WrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case WrapMode::Repeat: return GL_REPEAT;
        case WrapMode::Mirror: return GL_MIRRORED_REPEAT;
    }
    return GL_CLAMP_TO_EDGE;
}

GLenum Target(TextureDimension dimension) {
    switch (dimension) {
        case TextureDimension::Tex2D: return GL_TEXTURE_2D;
        case TextureDimension::Tex2DArray: return GL_TEXTURE_2D_ARRAY;
        case TextureDimension::Cube: return GL_TEXTURE_CUBE_MAP;
        case TextureDimension::Tex3D: return GL_TEXTURE_3D;
    }
    return GL_TEXTURE_2D;
}

std::string Label(const TextureDesc& desc) { return "texture '" + desc.name + "'"; }

}  // namespace

// The checks come before any GL object exists, so a throw from them leaves nothing to free.
Texture::Texture(TextureDesc textureDesc, std::span<const std::byte> pixels)
    : desc(std::move(textureDesc)), target(Target(desc.dimension)) {
    const bool cube = desc.dimension == TextureDimension::Cube;
    const bool layered =
        desc.dimension == TextureDimension::Tex2DArray || desc.dimension == TextureDimension::Tex3D;
    // The number of layers: always the faces for a cube, whatever desc.depth says, and at least 1
    // for arrays and 3D, so a depth of 0 is allowed.
    depth = cube ? CUBE_FACES : layered ? std::max(desc.depth, 1) : 1;
    LUMO_CHECK(desc.width > 0 && desc.height > 0, Label(desc) + " needs a positive size, got " +
                                                      std::to_string(desc.width) + "x" +
                                                      std::to_string(desc.height));
    LUMO_CHECK(!cube || desc.width == desc.height,
               Label(desc) + ": cube faces must be square, got " + std::to_string(desc.width) +
                   "x" + std::to_string(desc.height));
    LUMO_CHECK(
        !desc.randomWrite || IsImageFormat(desc.format),
        Label(desc) + ": format " + FormatName(desc.format) + " cannot be a random-write image");
    LUMO_CHECK(!desc.mipmaps || !IsDepthFormat(desc.format),
               Label(desc) + ": depth textures have no mipmaps");
    LUMO_CHECK(
        !desc.depthCompare || IsDepthFormat(desc.format),
        Label(desc) + ": depth compare needs a depth format, not " + FormatName(desc.format));
    LUMO_CHECK(!IsDepthFormat(desc.format) || desc.dimension != TextureDimension::Tex3D,
               Label(desc) + ": 3D textures cannot hold depth");
    // A full chain down to 1x1: 300x200 gives bit_width(300) = 9 levels, 300, 150, 75, 37, 18, 9,
    // 4, 2 and 1 wide.
    if (desc.mipmaps) {
        int largest = std::max(desc.width, desc.height);
        // A 3D texture's depth halves with each level, so it can be the longest side. Array layers
        // do not shrink and are left out.
        if (desc.dimension == TextureDimension::Tex3D) largest = std::max(largest, depth);
        mipCount = std::bit_width(static_cast<unsigned>(largest));
    }
    // Drops errors left by earlier calls, so CheckGL below does not blame them on this texture.
    detail::ClearGLErrors();
    glGenTextures(1, &glName);
    // The slot holds this object's address and a copy of depthCompare, which the moves and
    // SetDepthCompare keep current.
    handle = detail::Textures().Add({glName, target, this, desc.depthCompare});
    detail::InternName(desc.name);
    try {
        // The storage and parameter calls below act on whatever is bound to the target.
        Bind();
        const detail::GLFormat& format = detail::ToGL(desc.format);
        // Cubes take the 2D call, which allocates all their faces at once.
        if (layered)
            glTexStorage3D(target, mipCount, format.internalFormat, desc.width, desc.height, depth);
        else
            glTexStorage2D(target, mipCount, format.internalFormat, desc.width, desc.height);
        detail::CheckGL(layered ? "glTexStorage3D" : "glTexStorage2D", Label(desc));
        SetWrap(desc.wrap);
        anisoLevel = std::clamp(desc.anisoLevel, 1, MaxAnisoLevel());
        ApplyFilter();
        // Without pixels the storage is left with undefined contents until something writes it.
        if (!pixels.empty()) Upload(pixels);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the GL name and the table slot
        // are released here.
        Destroy();
        throw;
    }
}

// Size, depth, dimension and format come from the image and override the caller's; filter, wrap,
// mipmaps and the rest of desc are kept.
Texture Texture::FromPng(const std::filesystem::path& path, TextureDesc desc) {
    const PngImage image = ReadPng(path);
    desc.width = image.width;
    desc.height = image.height;
    desc.depth = 0;
    desc.dimension = TextureDimension::Tex2D;
    desc.format = TextureFormat::RGBA8;
    if (desc.name.empty()) desc.name = path.filename().string();
    return Texture(std::move(desc), std::as_bytes(std::span(image.rgba)));
}

Texture::~Texture() { Destroy(); }

// The source is left with glName 0, which makes its Destroy do nothing.
Texture::Texture(Texture&& other) noexcept
    : desc(std::move(other.desc)),
      depth(other.depth),
      mipCount(other.mipCount),
      anisoLevel(other.anisoLevel),
      handle(std::exchange(other.handle, {})),
      glName(std::exchange(other.glName, 0)),
      target(other.target) {
    // Without this, Find would return the moved-from object.
    if (detail::TextureSlot* slot = detail::Textures().Find(handle)) slot->owner = this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    // A self-move would otherwise delete the very texture it is meant to keep.
    if (this != &other) {
        Destroy();
        desc = std::move(other.desc);
        depth = other.depth;
        mipCount = other.mipCount;
        anisoLevel = other.anisoLevel;
        handle = std::exchange(other.handle, {});
        glName = std::exchange(other.glName, 0);
        target = other.target;
        if (detail::TextureSlot* slot = detail::Textures().Find(handle)) slot->owner = this;
    }
    return *this;
}

// glName 0 marks a texture that owns nothing, so calling this twice, or on a moved-from object, is
// harmless.
void Texture::Destroy() {
    if (glName == 0) return;
    detail::Textures().Remove(handle);
    // GL may give a deleted name to the next texture created, so the tracked bindings must not
    // still list it as bound. There may be no current driver, in which case there is no state to
    // update.
    if (detail::Driver* driver = detail::Driver::Current()) driver->state.ForgetTexture(glName);
    glDeleteTextures(1, &glName);
    glName = 0;
    handle = {};
}

// Returns the object that owns the texture now, even if it has moved since the handle was taken.
// The pointer itself goes stale at the next move.
Texture* Texture::Find(TextureHandle handle) {
    const detail::TextureSlot* slot = detail::Textures().Find(handle);
    return slot ? slot->owner : nullptr;
}

// Asked of GL once, at the first call, and kept for the rest of the process, so that call needs a
// current context. A result of 1 means no anisotropic filtering.
int Texture::MaxAnisoLevel() {
    static const int level = [] {
        if (!detail::HasExtension("GL_EXT_texture_filter_anisotropic")) return 1;
        // llvmpipe filters anisotropically over a pixel's whole footprint, unbounded by the
        // limit: at a grazing angle one pixel reads millions of texels, and a frame of a scene
        // with long views over tiled ground takes minutes.
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (renderer && std::strstr(renderer, "llvmpipe")) return 1;
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        return std::max(1, static_cast<int>(most));
    }();
    return level;
}

// Goes through the driver's tracked state and replaces what texture unit 0 had bound.
void Texture::Bind() const { detail::Driver::Get().state.BindTexture(0, target, glName); }

// Halves per level, rounding down but never below 1: a 256x64 texture is 2x1 at level 7, where 64
// >> 7 alone would give 0.
int Texture::LevelWidth(int level) const { return std::max(1, desc.width >> level); }
int Texture::LevelHeight(int level) const { return std::max(1, desc.height >> level); }

// Fills level 0 of every layer from one tightly packed block, layer after layer. A 64x64 cube at 4
// bytes per pixel needs 16384 bytes a face, 98304 in all. The size must match exactly.
void Texture::Upload(std::span<const std::byte> pixels) {
    const std::size_t layerBytes =
        static_cast<std::size_t>(desc.width) * desc.height * UploadBytesPerPixel(desc.format);
    LUMO_CHECK(pixels.size() == layerBytes * depth,
               Label(desc) + " upload needs " + std::to_string(layerBytes * depth) +
                   " bytes, got " + std::to_string(pixels.size()));
    Bind();
    const detail::GLFormat& format = detail::ToGL(desc.format);
    // A cube has no single upload target: each face is its own, numbered on from +X, so the data
    // must follow GL's face order.
    if (target == GL_TEXTURE_2D)
        glTexSubImage2D(target, 0, 0, 0, desc.width, desc.height, format.format, format.type,
                        pixels.data());
    else if (target == GL_TEXTURE_CUBE_MAP)
        for (int face = 0; face < CUBE_FACES; ++face)
            glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, 0, 0, desc.width, desc.height,
                            format.format, format.type, pixels.data() + layerBytes * face);
    else
        glTexSubImage3D(target, 0, 0, 0, 0, desc.width, desc.height, depth, format.format,
                        format.type, pixels.data());
    // Rebuilds the smaller levels from level 0, replacing anything SetPixels had put in them.
    if (mipCount > 1) glGenerateMipmap(target);
}

// Replaces one layer of one level and leaves the other levels as they are; after changing level 0,
// call GenerateMipmaps to bring them in line.
void Texture::SetPixels(std::span<const std::byte> pixels, int level, int layer) {
    const int width = LevelWidth(level);
    const int height = LevelHeight(level);
    // Only 3D textures lose layers as the level rises: depth 8 has 2 layers at level 2, while an
    // array of 8 still has 8.
    const int layers =
        desc.dimension == TextureDimension::Tex3D ? std::max(1, depth >> level) : depth;
    LUMO_CHECK(level >= 0 && level < mipCount && layer >= 0 && layer < layers,
               Label(desc) + " has no level " + std::to_string(level) + " layer " +
                   std::to_string(layer) + " (" + std::to_string(mipCount) + " levels, " +
                   std::to_string(layers) + " layers there)");
    const std::size_t expected =
        static_cast<std::size_t>(width) * height * UploadBytesPerPixel(desc.format);
    LUMO_CHECK(pixels.size() == expected, Label(desc) + " level " + std::to_string(level) +
                                              " needs " + std::to_string(expected) +
                                              " bytes, got " + std::to_string(pixels.size()));
    Bind();
    const detail::GLFormat& format = detail::ToGL(desc.format);
    // The layer selects the face of a cube, or the z offset of a slice one deep in an array or 3D
    // texture. In a plain 2D texture it can only be 0.
    if (target == GL_TEXTURE_2D)
        glTexSubImage2D(target, level, 0, 0, width, height, format.format, format.type,
                        pixels.data());
    else if (target == GL_TEXTURE_CUBE_MAP)
        glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer, level, 0, 0, width, height,
                        format.format, format.type, pixels.data());
    else
        glTexSubImage3D(target, level, 0, 0, layer, width, height, 1, format.format, format.type,
                        pixels.data());
}

void Texture::GenerateMipmaps() {
    if (mipCount == 1) return;
    Bind();
    glGenerateMipmap(target);
}

void Texture::SetFilter(FilterMode filter) {
    desc.filter = filter;
    ApplyFilter();
}

// The level is remembered even while point filtering makes ApplyFilter use 1, and takes effect
// once a smoother filter is set. Asking for 16 where the limit is 8 gives 8.
void Texture::SetAnisoLevel(int level) {
    anisoLevel = std::clamp(level, 1, MaxAnisoLevel());
    ApplyFilter();
}

void Texture::SetDepthCompare(bool compare) {
    LUMO_CHECK(
        !compare || IsDepthFormat(desc.format),
        Label(desc) + ": depth compare needs a depth format, not " + FormatName(desc.format));
    desc.depthCompare = compare;
    // Keeps the slot's copy in step with desc. The texture must still own its handle, so this is
    // not for a moved-from object.
    detail::Textures().Find(handle)->depthCompare = compare;
    // Comparison decides whether a depth texture may be filtered at all, so the filters must be
    // set again too.
    ApplyFilter();
}

void Texture::ApplyFilter() {
    Bind();
    // Depth is filtered only when compared (percentage-closer); plain depth filtering and
    // integer filtering are not in GLES.
    const bool unfiltered =
        (IsDepthFormat(desc.format) && !desc.depthCompare) || IsIntegerFormat(desc.format);
    const bool point = desc.filter == FilterMode::Point || unfiltered;
    // Magnification never uses mipmaps, so only the choice between nearest and linear remains.
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // Unfiltered formats get plain GL_NEAREST, which reads level 0 only; Point on other formats
    // still picks the nearest mip level.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER,
                    unfiltered ? GL_NEAREST : MinFilter(desc.filter, mipCount > 1));
    glTexParameteri(target, GL_TEXTURE_COMPARE_MODE,
                    desc.depthCompare ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    // A lookup passes when its reference depth is at most the stored one: 0.4 against a stored 0.5
    // gives 1, 0.6 gives 0.
    if (desc.depthCompare) glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // The parameter exists only with the extension, and MaxAnisoLevel is 1 without it. Point
    // sampling gets 1 so that anisotropy cannot blend its texels.
    if (MaxAnisoLevel() > 1)
        glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        static_cast<GLfloat>(point ? 1 : anisoLevel));
}

void Texture::SetWrap(WrapMode wrap) { SetWrap(wrap, wrap, wrap); }

// desc.wrap records only the u mode, even when the three differ.
void Texture::SetWrap(WrapMode u, WrapMode v, WrapMode w) {
    desc.wrap = u;
    Bind();
    glTexParameteri(target, GL_TEXTURE_WRAP_S, Wrap(u));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, Wrap(v));
    // A 2D texture has no third coordinate, so w is ignored for it.
    if (target != GL_TEXTURE_2D) glTexParameteri(target, GL_TEXTURE_WRAP_R, Wrap(w));
}

}  // namespace lumo::gfx
