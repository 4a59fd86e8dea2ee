#pragma once
#include <array>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/gfx/Texture.h"

namespace lumo::gfx {

class RenderTarget;
namespace detail {
// The framebuffer read-back and compute see: the resolved one of a multisampled target.
unsigned FramebufferOf(const RenderTarget& target);
}  // namespace detail

inline constexpr int MAX_COLOR_ATTACHMENTS = 4;

// One level and layer (array layer, cube face in GL's order, 3D slice) of an existing texture.
struct TextureAttachment {
    TextureHandle texture;
    int level = 0;
    int layer = 0;
};

// Zero-initialised fields are the defaults, but for one RGBA8 colour texture.
struct RenderTargetDesc {
    int width = 0;
    int height = 0;
    int depthBits = 0;                                 // 0, 16, 24 or 32 (float)
    TextureFormat colorFormat = TextureFormat::RGBA8;  // colour attachment 0
    // Colour textures, 0 for a depth-only target (a shadow map). Attachments after the first
    // take their formats from moreColorFormats.
    int colorCount = 1;
    std::array<TextureFormat, MAX_COLOR_ATTACHMENTS - 1> moreColorFormats{};
    // Depth is a texture users may sample (DepthTexture), not a write-only buffer; with
    // depthCompare it reads through shadow samplers.
    bool depthTexture = false;
    bool depthCompare = false;
    // Above 1: colour and depth are drawn multisampled and Resolve() writes the textures. At
    // most MaxSamples (DeviceInfo.h) of each format.
    int samples = 0;
    // Renders into this instead of colour textures of its own: width and height are the
    // level's. A depth-format texture becomes the depth attachment of a depth-only target.
    TextureAttachment attach = {};
    // The colour texture can be bound as a compute image.
    bool randomWrite = false;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    std::string name = {};
};

// Same size, formats, sampling and attachments: the name does not matter.
bool SameLayout(const RenderTargetDesc& a, const RenderTargetDesc& b);

// A framebuffer with colour textures and an optional depth buffer or texture. Created on
// construction; Release frees the GPU memory explicitly, Create makes it again.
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

    // Binds it for drawing (every colour attachment) with a viewport over the whole target.
    void MakeActive();
    // Binds the screen for drawing, with a viewport over all of it.
    static void MakeScreenActive();
    // Makes it active, then clears every colour attachment and the depth.
    void Clear(bool color, bool depth, const glm::vec4& clearColor);
    // Tells the GPU the contents are not needed any more (no store to memory on tilers).
    void Discard(bool color, bool depth);
    // Multisampled targets: writes the samples drawn so far into the textures (colour, and
    // depth when it is a texture). Others have nothing to do.
    void Resolve();

    const RenderTargetDesc& Desc() const { return desc; }
    int Width() const { return desc.width; }
    int Height() const { return desc.height; }
    const std::string& Name() const { return desc.name; }
    int ColorCount() const { return desc.colorCount; }
    bool HasDepth() const { return depthFormat.has_value(); }
    const Texture& ColorTexture(int index = 0) const;
    // Throws unless the desc asked for a depth texture or attached one.
    const Texture& DepthTexture() const;
    // True when drawing here writes that texture.
    bool RendersInto(TextureHandle texture) const;
    // Valid from construction to destruction, whether or not the GPU memory is created.
    RenderTargetHandle Handle() const { return handle; }
    // The live render target of a handle, or null.
    static RenderTarget* Find(RenderTargetHandle handle);

private:
    friend unsigned detail::FramebufferOf(const RenderTarget& target);

    const Texture& Attached() const;
    void CreateMultisampled();

    RenderTargetDesc desc;
    RenderTargetHandle handle;
    std::optional<TextureFormat> depthFormat;
    bool attachedDepth = false;
    int attachedName = 0;  // interned, for errors once it is gone
    std::array<std::optional<Texture>, MAX_COLOR_ATTACHMENTS> colors;
    std::optional<Texture> depthTexture;
    unsigned depthBuffer = 0;
    unsigned framebuffer = 0;
    // Multisampled: the framebuffer drawn into and its renderbuffers.
    unsigned drawFramebuffer = 0;
    std::array<unsigned, MAX_COLOR_ATTACHMENTS> sampledColors{};
    unsigned sampledDepth = 0;
};

}  // namespace lumo::gfx
