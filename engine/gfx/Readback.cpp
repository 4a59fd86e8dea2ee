/*
 * Copies pixels from the GPU into CPU memory as four channels a pixel, from a render target or
 * from one level and layer of a texture. The public read functions pick the byte or float path and
 * hand the span's length to a Read overload, which checks format and size before GL writes through
 * the raw pointer. A target already has a framebuffer to read from, while a texture gets a
 * temporary one.
 */
#include "engine/gfx/Readback.h"

#include "engine/core/Error.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/Resources.h"

namespace lumo::gfx {
namespace {

// R8, depth and integer formats fail on both paths. RGB8 passes on both, which ReadToTexture
// relies on for RGB8 targets.
void CheckFormat(TextureFormat format, bool floats, const std::string& what) {
    if (floats)
        LUMO_CHECK(
            format != TextureFormat::RGBA8 && format != TextureFormat::R8 &&
                !IsDepthFormat(format) && !IsIntegerFormat(format),
            "ReadPixelsFloat: " + what + " is " + FormatName(format) + ", not a float format");
    else
        LUMO_CHECK(format == TextureFormat::RGBA8 || format == TextureFormat::RGB8,
                   "ReadPixels: " + what + " is " + FormatName(format) + ", not RGBA8 or RGB8");
}

// Counts values, not bytes: a 64x32 image needs 8192 of either type. The cast comes first so that
// the product is worked out in size_t; 32768 * 32768 * 4 would overflow a 32-bit int. Too large a
// span is refused as well.
void CheckSize(std::size_t size, int width, int height, const std::string& what) {
    const std::size_t expected = static_cast<std::size_t>(width) * height * 4;
    LUMO_CHECK(size == expected, "reading " + what + " needs " + std::to_string(expected) +
                                     " values, got " + std::to_string(size));
}

void Read(const RenderTarget& target, std::size_t size, bool floats, void* data) {
    const std::string what = "render target '" + target.Name() + "'";
    CheckFormat(target.Desc().colorFormat, floats, what);
    CheckSize(size, target.Width(), target.Height(), what);
    LUMO_CHECK(target.IsCreated(), what + " was released");
    // This is the resolved framebuffer, and nothing here calls Resolve: for a multisampled target,
    // samples drawn since the last Resolve are not in the result.
    detail::Driver::Get().state.BindReadFramebuffer(detail::FramebufferOf(target));
    glReadPixels(0, 0, target.Width(), target.Height(), GL_RGBA,
                 floats ? GL_FLOAT : GL_UNSIGNED_BYTE, data);
}

// Through a framebuffer made for this one read.
void Read(const Texture& texture, int level, int layer, std::size_t size, bool floats, void* data) {
    const std::string what = "texture '" + texture.Name() + "'";
    CheckFormat(texture.Format(), floats, what);
    const int width = texture.LevelWidth(level);
    const int height = texture.LevelHeight(level);
    CheckSize(size, width, height, what);
    LUMO_CHECK(level >= 0 && level < texture.MipCount() && layer >= 0 && layer < texture.Depth(),
               what + " has no level " + std::to_string(level) + " layer " + std::to_string(layer));
    detail::StateCache& state = detail::Driver::Get().state;
    const detail::TextureSlot& slot = detail::SlotOf(texture);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    state.BindReadFramebuffer(framebuffer);
    // A cube face has its own GL target, and the six are consecutive values, so layer 3 gives the
    // negative Y face. Other texture kinds select the layer by number.
    if (slot.target == GL_TEXTURE_2D)
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot.name,
                               level);
    else if (slot.target == GL_TEXTURE_CUBE_MAP)
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer, slot.name, level);
    else
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, slot.name, level,
                                  layer);
    // Kept in a variable rather than checked at once, so that the framebuffer is deleted before a
    // failure throws.
    const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete)
        glReadPixels(0, 0, width, height, GL_RGBA, floats ? GL_FLOAT : GL_UNSIGNED_BYTE, data);
    // The cache has to drop the name before GL frees it: GL may hand the same number out again,
    // and a stale entry would make the new framebuffer look bound already.
    state.ForgetFramebuffer(framebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    LUMO_CHECK(complete, what + " cannot be read back: its format is not renderable here");
}

}  // namespace

void ReadPixels(const RenderTarget& target, std::span<std::uint8_t> rgba) {
    Read(target, rgba.size(), false, rgba.data());
}

void ReadPixelsFloat(const RenderTarget& target, std::span<float> rgba) {
    Read(target, rgba.size(), true, rgba.data());
}

void ReadPixels(const Texture& texture, std::span<std::uint8_t> rgba, int level, int layer) {
    Read(texture, level, layer, rgba.size(), false, rgba.data());
}

void ReadPixelsFloat(const Texture& texture, std::span<float> rgba, int level, int layer) {
    Read(texture, level, layer, rgba.size(), true, rgba.data());
}

std::vector<std::uint8_t> ReadCubemap(const Texture& cube, int level) {
    LUMO_CHECK(cube.Dimension() == TextureDimension::Cube,
               "ReadCubemap: texture '" + cube.Name() + "' is no cube");
    const std::size_t faceBytes =
        static_cast<std::size_t>(cube.LevelWidth(level)) * cube.LevelHeight(level) * 4;
    // On level 1 of a 64-texel cube a face is 32 * 32 * 4 = 4096 bytes, so the buffer holds 24576
    // and face 3 starts at 12288.
    std::vector<std::uint8_t> pixels(faceBytes * CUBE_FACES);
    for (int face = 0; face < CUBE_FACES; ++face)
        ReadPixels(cube, std::span(pixels).subspan(faceBytes * face, faceBytes), level, face);
    return pixels;
}

Texture ReadToTexture(const RenderTarget& target, std::string name) {
    const TextureFormat format = target.Desc().colorFormat;
    // Anything but RGBA8 goes through floats, so an RGB8 target ends up as RGBA16F too. An R8
    // target gets no copy: CheckFormat refuses it.
    const bool floats = format != TextureFormat::RGBA8;
    TextureDesc desc{.width = target.Width(),
                     .height = target.Height(),
                     .format = floats ? TextureFormat::RGBA16F : TextureFormat::RGBA8,
                     .filter = FilterMode::Trilinear,
                     .mipmaps = true,
                     .name = name.empty() ? target.Name() + " copy" : std::move(name)};
    const std::size_t count = static_cast<std::size_t>(desc.width) * desc.height * 4;
    if (floats) {
        std::vector<float> pixels(count);
        ReadPixelsFloat(target, pixels);
        return Texture(std::move(desc), std::as_bytes(std::span(pixels)));
    }
    std::vector<std::uint8_t> pixels(count);
    ReadPixels(target, pixels);
    return Texture(std::move(desc), std::as_bytes(std::span(pixels)));
}

}  // namespace lumo::gfx
