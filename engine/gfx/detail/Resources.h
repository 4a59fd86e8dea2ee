#pragma once
#include <cstdint>

#include "engine/gfx/Handle.h"
#include "engine/gfx/detail/HandlePool.h"

namespace lumo::gfx {
class Buffer;
class RenderTarget;
class Texture;
}  // namespace lumo::gfx

namespace lumo::gfx::detail {

// What a handle stands for while its object lives. Names are interned (InternName), so an
// error about a stale handle can still say what it was.
struct TextureSlot {
    unsigned name = 0;    // GL texture
    unsigned target = 0;  // GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP, ...
    Texture* owner = nullptr;
    bool depthCompare = false;  // only shadow samplers may read it
};

struct RenderTargetSlot {
    RenderTarget* owner = nullptr;
};

struct BufferSlot {
    unsigned name = 0;  // GL buffer
    Buffer* owner = nullptr;
};

HandlePool<TextureTag, TextureSlot>& Textures();
HandlePool<RenderTargetTag, RenderTargetSlot>& RenderTargets();
HandlePool<BufferTag, BufferSlot>& Buffers();

enum class DefaultTexture : std::uint8_t {
    None,  // GL name 0: integer samplers and shadow cubes and arrays read zeros
    White2D,
    WhiteCube,
    White2DArray,
    White3D,
    Shadow2D,  // compared depth 1: everything lit
};
inline constexpr int DEFAULT_TEXTURE_KINDS = 6;

// Made on first use and kept by the driver.
unsigned DefaultTextureName(DefaultTexture kind);

// The slot of a live texture.
const TextureSlot& SlotOf(const Texture& texture);

}  // namespace lumo::gfx::detail
