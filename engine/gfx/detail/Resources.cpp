#include "engine/gfx/detail/Resources.h"

#include <array>
#include <cstddef>

#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/Driver.h"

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

unsigned DefaultTextureName(DefaultTexture kind) {
    if (kind == DefaultTexture::None) return 0;
    Driver& driver = Driver::Get();
    if (kind == DefaultTexture::White2D) return SlotOf(*driver.whiteTexture).name;
    // A reference to the driver's own entry, so the emplace below fills the cache for later calls.
    std::optional<Texture>& texture = driver.defaultTextures[static_cast<int>(kind)];
    if (texture) return SlotOf(*texture).name;
    std::array<std::byte, 4 * CUBE_FACES> white;
    white.fill(std::byte{255});
    TextureDesc desc{.width = 1, .height = 1, .filter = FilterMode::Point};
    // One four-byte texel is enough except for the cube, which takes the whole array, a texel per
    // face.
    std::span<const std::byte> pixels(white.data(), 4);
    switch (kind) {
        case DefaultTexture::WhiteCube:
            desc.dimension = TextureDimension::Cube;
            desc.name = "white cube";
            pixels = white;
            break;
        case DefaultTexture::White2DArray:
            desc.dimension = TextureDimension::Tex2DArray;
            desc.name = "white 2D array";
            break;
        case DefaultTexture::White3D:
            desc.dimension = TextureDimension::Tex3D;
            desc.name = "white 3D";
            break;
        // Only Shadow2D gets here, as None and White2D returned earlier.
        default:
            desc.format = TextureFormat::Depth32F;
            desc.depthCompare = true;
            desc.name = "lit shadow map";
            // Static because pixels still points at it after the switch has ended.
            static constexpr float FAR = 1.0f;
            pixels = std::as_bytes(std::span(&FAR, 1));
            break;
    }
    texture.emplace(std::move(desc), pixels);
    return SlotOf(*texture).name;
}

// Looks the handle up in the pool on each call, so a texture without a live slot fails with its
// name.
const TextureSlot& SlotOf(const Texture& texture) {
    const TextureSlot* slot = Textures().Find(texture.Handle());
    LUMO_CHECK(slot, "texture '" + texture.Name() + "' was moved from or destroyed");
    return *slot;
}

}  // namespace lumo::gfx::detail
