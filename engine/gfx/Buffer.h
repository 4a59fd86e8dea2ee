#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/gfx/Handle.h"

namespace lumo::gfx {

// What the buffer is for: its place in a shader (uniform or storage block) or a draw.
enum class BufferTarget : std::uint8_t { Uniform, Storage, Vertex, Index, Indirect };
// How often the contents change: Dynamic (every few frames), Stream (every use), Static.
enum class BufferUsage : std::uint8_t { Dynamic, Stream, Static };
// Write discards what the mapped range held, so the GPU need not be waited for.
enum class MapAccess : std::uint8_t { Write, Read, ReadWrite };

// Zero-initialised fields are the defaults: a dynamic uniform buffer.
struct BufferDesc {
    BufferTarget target = BufferTarget::Uniform;
    std::size_t size = 0;  // bytes
    BufferUsage usage = BufferUsage::Dynamic;
    std::string name = {};
};

// GPU memory of a fixed size. Materials and kernels take it by block name (SetBuffer); a
// destroyed buffer they still hold is an error naming it when they bind.
class Buffer {
public:
    explicit Buffer(BufferDesc desc, std::span<const std::byte> data = {});
    ~Buffer();
    Buffer(Buffer&& other) noexcept;
    Buffer& operator=(Buffer&&) = delete;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // Replaces bytes from offset on.
    void Update(std::span<const std::byte> data, std::size_t offset = 0);
    // The range as CPU memory until Unmap; one range at a time.
    std::span<std::byte> Map(MapAccess access, std::size_t offset = 0,
                             std::size_t length = SIZE_MAX);
    void Unmap();
    bool IsMapped() const { return mapped; }

    BufferTarget Target() const { return desc.target; }
    std::size_t Size() const { return desc.size; }
    const std::string& Name() const { return desc.name; }
    BufferHandle Handle() const { return handle; }
    // The live buffer of a handle, or null.
    static Buffer* Find(BufferHandle handle);

private:
    void Destroy();

    BufferDesc desc;
    BufferHandle handle;
    unsigned glName = 0;
    bool mapped = false;
};

}  // namespace lumo::gfx
