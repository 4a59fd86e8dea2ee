#include "engine/gfx/Readback.h"

#include "engine/core/Error.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"

namespace lumo::gfx {
namespace {

void Read(const RenderTarget& target, std::size_t size, bool floats, void* data) {
    const std::size_t expected = static_cast<std::size_t>(target.Width()) * target.Height() * 4;
    LUMO_CHECK(size == expected, "reading render target '" + target.Name() + "' needs " +
                                     std::to_string(expected) + " values, got " +
                                     std::to_string(size));
    LUMO_CHECK(target.IsCreated(), "render target '" + target.Name() + "' was released");
    detail::Driver::Get().state.BindReadFramebuffer(detail::FramebufferOf(target));
    glReadPixels(0, 0, target.Width(), target.Height(), GL_RGBA,
                 floats ? GL_FLOAT : GL_UNSIGNED_BYTE, data);
}

}  // namespace

void ReadPixels(const RenderTarget& target, std::span<std::uint8_t> rgba) {
    const TextureFormat format = target.Desc().colorFormat;
    LUMO_CHECK(format == TextureFormat::RGBA8, "ReadPixels: render target '" + target.Name() +
                                                   "' is " + FormatName(format) +
                                                   ", not RGBA8");
    Read(target, rgba.size(), false, rgba.data());
}

void ReadPixelsFloat(const RenderTarget& target, std::span<float> rgba) {
    const TextureFormat format = target.Desc().colorFormat;
    LUMO_CHECK(format != TextureFormat::RGBA8 && format != TextureFormat::R8,
               "ReadPixelsFloat: render target '" + target.Name() + "' is " +
                   FormatName(format) + ", not a float format");
    Read(target, rgba.size(), true, rgba.data());
}

}  // namespace lumo::gfx
