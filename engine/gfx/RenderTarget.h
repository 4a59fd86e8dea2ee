#pragma once
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/gfx/Texture.h"

namespace lumo::gfx {

class RenderTarget;
namespace detail {
unsigned FramebufferOf(const RenderTarget& target);
}

struct RenderTargetDesc {
    int width = 0;
    int height = 0;
    int depthBits = 0;  // 0, 16 or 24
    TextureFormat colorFormat = TextureFormat::RGBA8;
    // The colour texture can be bound as a compute image.
    bool randomWrite = false;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    std::string name = {};
};

// Same size, formats and sampling: the name does not matter.
bool SameLayout(const RenderTargetDesc& a, const RenderTargetDesc& b);

// A framebuffer with a colour texture and an optional depth buffer. Created on construction;
// Release frees the GPU memory explicitly, Create makes it again.
class RenderTarget {
public:
    explicit RenderTarget(RenderTargetDesc desc);
    ~RenderTarget();
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&&) = delete;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Create();
    void Release();
    bool IsCreated() const { return framebuffer != 0; }

    // Binds it for drawing with a viewport over the whole target.
    void MakeActive();
    // Makes it active, then clears.
    void Clear(bool color, bool depth, const glm::vec4& clearColor);
    // Tells the GPU the contents are not needed any more (no store to memory on tilers).
    void Discard(bool color, bool depth);

    const RenderTargetDesc& Desc() const { return desc; }
    int Width() const { return desc.width; }
    int Height() const { return desc.height; }
    const std::string& Name() const { return desc.name; }
    const Texture& ColorTexture() const;
    // Valid from construction to destruction, whether or not the GPU memory is created.
    RenderTargetHandle Handle() const { return handle; }
    // The live render target of a handle, or null.
    static RenderTarget* Find(RenderTargetHandle handle);

private:
    friend unsigned detail::FramebufferOf(const RenderTarget& target);

    RenderTargetDesc desc;
    RenderTargetHandle handle;
    std::optional<Texture> color;
    unsigned depth = 0;
    unsigned framebuffer = 0;
};

}  // namespace lumo::gfx
