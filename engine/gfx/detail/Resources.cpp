#include "engine/gfx/detail/Resources.h"

#include "engine/gfx/Texture.h"

namespace lumo::gfx::detail {

// Process-wide: handles stay unique across graphics contexts too.
HandlePool<TextureTag, TextureSlot>& Textures() {
    static HandlePool<TextureTag, TextureSlot> pool("texture");
    return pool;
}

HandlePool<RenderTargetTag, RenderTargetSlot>& RenderTargets() {
    static HandlePool<RenderTargetTag, RenderTargetSlot> pool("render target");
    return pool;
}

HandlePool<BufferTag, BufferSlot>& Buffers() {
    static HandlePool<BufferTag, BufferSlot> pool("buffer");
    return pool;
}

const TextureSlot& SlotOf(const Texture& texture) {
    const TextureSlot* slot = Textures().Find(texture.Handle());
    LUMO_CHECK(slot, "texture '" + texture.Name() + "' was moved from or destroyed");
    return *slot;
}

}  // namespace lumo::gfx::detail
