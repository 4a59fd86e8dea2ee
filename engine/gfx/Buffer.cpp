/*
 * Owns one GL buffer object per instance and registers it under a handle, so that others can hold
 * the handle and look the buffer up later. Construction allocates the full size at once; after
 * that the contents change through Update, or through Map followed by Unmap, and Update is refused
 * while a range is mapped. Moving hands over both the GL name and the registration, and
 * destruction ends both.
 */
#include "engine/gfx/Buffer.h"

#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/Resources.h"

namespace lumo::gfx {
namespace {

// Updates and maps go through a target no draw state depends on: binding an index buffer
// would change the vertex array bound at the time.
constexpr GLenum STAGING = GL_COPY_WRITE_BUFFER;

GLenum Usage(BufferUsage usage) {
    switch (usage) {
        case BufferUsage::Dynamic: return GL_DYNAMIC_DRAW;
        case BufferUsage::Stream: return GL_STREAM_DRAW;
        case BufferUsage::Static: return GL_STATIC_DRAW;
    }
    return GL_DYNAMIC_DRAW;
}

std::string Label(const BufferDesc& desc) { return "buffer '" + desc.name + "'"; }

}  // namespace

Buffer::Buffer(BufferDesc bufferDesc, std::span<const std::byte> data)
    : desc(std::move(bufferDesc)) {
    LUMO_CHECK(desc.size > 0, Label(desc) + " needs a size");
    // Initial data must fill the whole buffer; with none, the storage is allocated with undefined
    // contents.
    LUMO_CHECK(data.empty() || data.size() == desc.size,
               Label(desc) + " of " + std::to_string(desc.size) + " bytes given " +
                   std::to_string(data.size()));
    // Clears errors left by earlier calls, so that the check below reports on this allocation.
    detail::ClearGLErrors();
    glGenBuffers(1, &glName);
    glBindBuffer(STAGING, glName);
    glBufferData(STAGING, static_cast<GLsizeiptr>(desc.size), data.empty() ? nullptr : data.data(),
                 Usage(desc.usage));
    try {
        detail::CheckGL("glBufferData", Label(desc));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the GL name is freed here.
        glDeleteBuffers(1, &glName);
        throw;
    }
    handle = detail::Buffers().Add({glName, this});
    detail::InternName(desc.name);
}

Buffer::~Buffer() { Destroy(); }

Buffer::Buffer(Buffer&& other) noexcept
    : desc(std::move(other.desc)),
      handle(std::exchange(other.handle, {})),
      glName(std::exchange(other.glName, 0)),
      mapped(std::exchange(other.mapped, false)) {
    // The registered slot still points at the old object; without this, Find would return the
    // moved-from buffer.
    if (detail::BufferSlot* slot = detail::Buffers().Find(handle)) slot->owner = this;
}

void Buffer::Destroy() {
    // Zero marks a moved-from or already destroyed buffer.
    if (glName == 0) return;
    detail::Buffers().Remove(handle);
    // GL may give the freed name to a later buffer, so the driver's state has to drop it first.
    if (detail::Driver* driver = detail::Driver::Current()) driver->state.ForgetBuffer(glName);
    glDeleteBuffers(1, &glName);  // unmaps too
    glName = 0;
}

Buffer* Buffer::Find(BufferHandle handle) {
    const detail::BufferSlot* slot = detail::Buffers().Find(handle);
    return slot ? slot->owner : nullptr;
}

void Buffer::Update(std::span<const std::byte> data, std::size_t offset) {
    // Comparing with the space left avoids overflow in offset + size. In a 16-byte buffer, 4 bytes
    // at offset 12 fit and 5 do not.
    LUMO_CHECK(offset <= desc.size && data.size() <= desc.size - offset,
               Label(desc) + ": " + std::to_string(data.size()) + " bytes at " +
                   std::to_string(offset) + " do not fit its " + std::to_string(desc.size));
    LUMO_CHECK(!mapped, Label(desc) + " is mapped");
    glBindBuffer(STAGING, glName);
    glBufferSubData(STAGING, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(data.size()),
                    data.data());
}

std::span<std::byte> Buffer::Map(MapAccess access, std::size_t offset, std::size_t length) {
    // The default length means up to the end: offset 64 of 256 bytes maps 192. An offset past the
    // end leaves the length as it is and fails the check below.
    if (length == SIZE_MAX && offset <= desc.size) length = desc.size - offset;
    LUMO_CHECK(offset <= desc.size && length <= desc.size - offset && length > 0,
               Label(desc) + ": cannot map " + std::to_string(length) + " bytes at " +
                   std::to_string(offset) + " of its " + std::to_string(desc.size));
    LUMO_CHECK(!mapped, Label(desc) + " is mapped already");
    const GLbitfield bits = access == MapAccess::Write
                                ? GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT
                            : access == MapAccess::Read ? GL_MAP_READ_BIT
                                                        : GL_MAP_READ_BIT | GL_MAP_WRITE_BIT;
    glBindBuffer(STAGING, glName);
    void* memory = glMapBufferRange(STAGING, static_cast<GLintptr>(offset),
                                    static_cast<GLsizeiptr>(length), bits);
    LUMO_CHECK(memory, Label(desc) + ": glMapBufferRange failed");
    mapped = true;
    return {static_cast<std::byte*>(memory), length};
}

void Buffer::Unmap() {
    LUMO_CHECK(mapped, Label(desc) + " is not mapped");
    glBindBuffer(STAGING, glName);
    // Cleared before the check, so that after lost contents the buffer counts as unmapped and
    // Update can write them again.
    mapped = false;
    LUMO_CHECK(glUnmapBuffer(STAGING) == GL_TRUE,
               Label(desc) + ": its contents were lost while mapped; write them again");
}

}  // namespace lumo::gfx
