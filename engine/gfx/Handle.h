#pragma once
#include <cstdint>

namespace lumo::gfx {

// A GPU object as the engine refers to it: a slot index packed with the slot's generation.
// Destroying the object bumps the generation, so an old handle finds nothing instead of the
// next object that takes the slot (or the GL name, which drivers reuse at once). Zero is null.
template <typename Tag>
class Handle {
public:
    constexpr Handle() = default;
    static constexpr Handle FromId(std::uint32_t id) {
        Handle handle;
        handle.id = id;
        return handle;
    }

    constexpr std::uint32_t Id() const { return id; }
    constexpr bool IsNull() const { return id == 0; }
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const Handle&) const = default;

private:
    std::uint32_t id = 0;
};

using TextureHandle = Handle<struct TextureTag>;
using RenderTargetHandle = Handle<struct RenderTargetTag>;
using BufferHandle = Handle<struct BufferTag>;

}  // namespace lumo::gfx
