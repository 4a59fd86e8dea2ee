#include "engine/gfx/Texture.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"
#include "engine/gfx/detail/GLFormats.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/Resources.h"

namespace lumo::gfx {
namespace {

GLint MinFilter(FilterMode filter, bool mipmapped) {
    switch (filter) {
    case FilterMode::Point: return mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    case FilterMode::Bilinear: return mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    case FilterMode::Trilinear: return mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    }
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

std::string Label(const TextureDesc& desc) { return "texture '" + desc.name + "'"; }

}  // namespace

Texture::Texture(TextureDesc textureDesc, std::span<const std::byte> pixels)
    : desc(std::move(textureDesc)) {
    LUMO_CHECK(desc.width > 0 && desc.height > 0,
               Label(desc) + " needs a positive size, got " + std::to_string(desc.width) + "x" +
                   std::to_string(desc.height));
    LUMO_CHECK(!desc.randomWrite || IsImageFormat(desc.format),
               Label(desc) + ": format " + FormatName(desc.format) +
                   " cannot be a random-write image");
    LUMO_CHECK(!desc.mipmaps || !IsDepthFormat(desc.format),
               Label(desc) + ": depth textures have no mipmaps");
    if (desc.mipmaps)
        mipCount = std::bit_width(static_cast<unsigned>(std::max(desc.width, desc.height)));
    detail::ClearGLErrors();
    glGenTextures(1, &glName);
    handle = detail::Textures().Add({glName, GL_TEXTURE_2D, this});
    detail::InternName(desc.name);
    Bind();
    const detail::GLFormat& format = detail::ToGL(desc.format);
    glTexStorage2D(GL_TEXTURE_2D, mipCount, format.internalFormat, desc.width, desc.height);
    detail::CheckGL("glTexStorage2D", Label(desc));
    SetFilter(desc.filter);
    SetWrap(desc.wrap);
    if (!pixels.empty()) Upload(pixels);
}

Texture::~Texture() { Destroy(); }

Texture::Texture(Texture&& other) noexcept
    : desc(std::move(other.desc)),
      mipCount(other.mipCount),
      handle(std::exchange(other.handle, {})),
      glName(std::exchange(other.glName, 0)) {
    if (detail::TextureSlot* slot = detail::Textures().Find(handle)) slot->owner = this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        Destroy();
        desc = std::move(other.desc);
        mipCount = other.mipCount;
        handle = std::exchange(other.handle, {});
        glName = std::exchange(other.glName, 0);
        if (detail::TextureSlot* slot = detail::Textures().Find(handle)) slot->owner = this;
    }
    return *this;
}

void Texture::Destroy() {
    if (glName == 0) return;
    detail::Textures().Remove(handle);
    if (detail::Driver* driver = detail::Driver::Current()) driver->state.ForgetTexture(glName);
    glDeleteTextures(1, &glName);
    glName = 0;
    handle = {};
}

Texture* Texture::Find(TextureHandle handle) {
    const detail::TextureSlot* slot = detail::Textures().Find(handle);
    return slot ? slot->owner : nullptr;
}

void Texture::Bind() const { detail::Driver::Get().state.BindTexture(0, glName); }

void Texture::Upload(std::span<const std::byte> pixels) {
    const std::size_t expected = static_cast<std::size_t>(desc.width) * desc.height *
                                 UploadBytesPerPixel(desc.format);
    LUMO_CHECK(pixels.size() == expected, Label(desc) + " upload needs " +
                                              std::to_string(expected) + " bytes, got " +
                                              std::to_string(pixels.size()));
    Bind();
    const detail::GLFormat& format = detail::ToGL(desc.format);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, desc.width, desc.height, format.format, format.type,
                    pixels.data());
    if (mipCount > 1) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::GenerateMipmaps() {
    if (mipCount == 1) return;
    Bind();
    glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::SetFilter(FilterMode filter) {
    desc.filter = filter;
    Bind();
    const bool depth = IsDepthFormat(desc.format);
    // Depth textures sample unfiltered: linear filtering of depth is optional in GLES.
    const GLint mag = filter == FilterMode::Point || depth ? GL_NEAREST : GL_LINEAR;
    const GLint min = depth ? GL_NEAREST : MinFilter(filter, mipCount > 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

void Texture::SetWrap(WrapMode wrap) {
    desc.wrap = wrap;
    Bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(wrap));
}

}  // namespace lumo::gfx
