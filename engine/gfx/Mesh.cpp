/*
 * Turns a MeshData into one interleaved vertex buffer, an index buffer and a vertex array that
 * ties both to the attribute locations. The constructor makes the GL objects and then takes the
 * same path as Update: Upload checks the input, interleaves it in scratch, stores both buffers,
 * sets the attribute pointers and last records counts, bounds and submeshes. The two capacities
 * let later uploads reuse storage that is large enough. SetInstanceStream adds per-instance
 * attributes to the same vertex array, which must be bound before attributes or indices change.
 */
#include "engine/gfx/Mesh.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"

namespace lumo::gfx {
namespace {

// One attribute of MeshData as it is interleaved into the vertex buffer.
struct VertexStream {
    GLuint location;
    GLint components;
    GLenum type;
    // Set up with glVertexAttribIPointer, so the shader reads whole numbers instead of floats.
    bool integer;
    std::size_t bytes;  // per vertex
    // Points into the MeshData's own vector, so a stream must not outlive the data it describes.
    const void* values;
    std::size_t count;
};

// The bytes per vertex come from sizeof(T), so components and type must describe exactly T: a
// u16vec4 is four GL_UNSIGNED_SHORT, 8 bytes.
template <class T>
VertexStream Stream(GLuint location, GLint components, const std::vector<T>& values,
                    GLenum type = GL_FLOAT, bool integer = false) {
    return {location, components, type, integer, sizeof(T), values.data(), values.size()};
}

// The order here is the order inside a vertex. Upload walks the list once to copy and again to set
// pointers, adding up offsets each time, and the two agree only because the order is the same.
std::array<VertexStream, 8> StreamsOf(const MeshData& data) {
    return {Stream(ATTRIBUTE_POSITION, 3, data.positions),
            Stream(ATTRIBUTE_NORMAL, 3, data.normals),
            Stream(ATTRIBUTE_UV, 2, data.uvs),
            Stream(ATTRIBUTE_COLOR, 4, data.colors),
            Stream(ATTRIBUTE_TANGENT, 4, data.tangents),
            Stream(ATTRIBUTE_UV2, 2, data.uvs2),
            Stream(ATTRIBUTE_JOINTS, 4, data.joints, GL_UNSIGNED_SHORT, true),
            Stream(ATTRIBUTE_WEIGHTS, 4, data.weights)};
}

// Returns the centre and half the size of the box: x from -1 to 3 gives centre 1 and half size 2.
// Needs at least one position, which Upload has checked by then.
Bounds BoundsOf(const std::vector<glm::vec3>& positions) {
    glm::vec3 low = positions.front();
    glm::vec3 high = low;
    for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

// Whether `count` indices (or vertices) make whole primitives of the topology.
bool FormsWholePrimitives(Topology topology, std::size_t count) {
    switch (topology) {
        case Topology::Triangles: return count % 3 == 0;
        case Topology::Lines: return count % 2 == 0;
        // Neighbouring lines share a point, so n points make n - 1 lines and every count from two
        // up is whole.
        case Topology::LineStrip: return count >= 2;
        case Topology::Points:
        case Topology::Patches: return true;  // patch size belongs to the pass
    }
    return false;
}

// Writes bytes into the bound buffer, growing its storage only when it is too small.
void Store(GLenum target, std::size_t bytes, const void* data, std::size_t& capacity,
           GLenum usage) {
    // capacity is the caller's record of the storage size. Smaller data overwrites the front and
    // leaves stale bytes behind it, which the new counts keep draws away from; zero bytes touch
    // nothing.
    if (bytes > capacity) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
        capacity = bytes;
    } else if (bytes > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

}  // namespace

Mesh::Mesh(const MeshData& data, std::string meshName, MeshOptions meshOptions)
    : name(std::move(meshName)), options(meshOptions) {
    detail::Driver& driver = detail::Driver::Get();
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    driver.state.BindVertexArray(vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);  // recorded in the vertex array
    // A constructor that throws gets no destructor call, so the GL objects made above have to be
    // deleted here.
    try {
        Upload(data);
    } catch (...) {
        Release();
        throw;
    }
}

void Mesh::Update(const MeshData& data) { Upload(data); }

// The checks all come before scratch, GL or the fields are touched, so an Update with rejected
// data leaves the old geometry drawable.
void Mesh::Upload(const MeshData& data) {
    const std::string label = "mesh '" + name + "'";
    const std::size_t count = data.positions.size();
    const std::array<VertexStream, 8> streams = StreamsOf(data);
    LUMO_CHECK(count > 0, label + " needs vertices");
    for (const VertexStream& stream : streams)
        LUMO_CHECK(stream.count == 0 || stream.count == count,
                   label + ": attribute " + std::to_string(stream.location) + " has " +
                       std::to_string(stream.count) + " values for " + std::to_string(count) +
                       " positions");
    // Counts indices, or vertices when there are none, not triangles or lines. Submesh ranges are
    // measured in the same unit.
    const std::size_t primitives = data.indices.empty() ? count : data.indices.size();
    const char* unit = data.indices.empty() ? " vertices" : " indices";
    LUMO_CHECK(FormsWholePrimitives(data.topology, primitives),
               label + ": " + std::to_string(primitives) + unit + " do not make whole primitives");
    // The count is widened to size_t before the sum, so where that has 64 bits a huge first cannot
    // wrap around and pass as a small end.
    for (const SubMesh& submesh : data.submeshes)
        LUMO_CHECK(submesh.count > 0 && submesh.first + std::size_t{submesh.count} <= primitives &&
                       FormsWholePrimitives(data.topology, submesh.count),
                   label + ": submesh of " + std::to_string(submesh.count) + unit + " from " +
                       std::to_string(submesh.first) + " is not whole primitives within the " +
                       std::to_string(primitives));
    if (!data.indices.empty()) {
        // The GPU would fetch such an index from beyond the vertex data.
        const std::uint32_t highest = *std::max_element(data.indices.begin(), data.indices.end());
        LUMO_CHECK(highest < count,
                   label + ": index " + std::to_string(highest) + " is past the last vertex");
    }

    // Absent attributes take no room: positions, normals and uvs give 12 + 12 + 8 = 32 bytes, at
    // offsets 0, 12 and 24.
    std::size_t stride = 0;
    for (const VertexStream& stream : streams)
        if (stream.count) stride += stream.bytes;
    scratch.resize(stride * count);
    std::size_t offset = 0;
    for (const VertexStream& stream : streams) {
        if (!stream.count) continue;
        const auto* source = static_cast<const std::byte*>(stream.values);
        // Spreads one attribute over all vertices: with stride 32 and offset 12, the normal of
        // vertex 2 lands at byte 76.
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(&scratch[i * stride + offset], source + i * stream.bytes, stream.bytes);
        offset += stream.bytes;
    }

    detail::Driver& driver = detail::Driver::Get();
    const GLenum usage = options.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Errors left by earlier calls are dropped first, so that the check after the uploads does not
    // blame this mesh for them.
    detail::ClearGLErrors();
    driver.state.BindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    Store(GL_ARRAY_BUFFER, scratch.size(), scratch.data(), vertexCapacity, usage);
    offset = 0;
    for (const VertexStream& stream : streams) {
        if (!stream.count) {
            // An earlier upload may have had this attribute. Left enabled, it would go on reading
            // at its old offset in the new layout.
            glDisableVertexAttribArray(stream.location);
            continue;
        }
        glEnableVertexAttribArray(stream.location);
        // With a buffer bound to GL_ARRAY_BUFFER, GL takes this pointer as a byte offset into that
        // buffer.
        const auto* at = reinterpret_cast<const void*>(offset);
        const auto gapless = static_cast<GLsizei>(stride);
        if (stream.integer)
            glVertexAttribIPointer(stream.location, stream.components, stream.type, gapless, at);
        else
            glVertexAttribPointer(stream.location, stream.components, stream.type, GL_FALSE,
                                  gapless, at);
        offset += stream.bytes;
    }

    // The highest index is one less than the count, so 65536 vertices still fit 16 bits (0 to
    // 65535) and 65537 do not.
    const IndexFormat format = count <= std::numeric_limits<std::uint16_t>::max() + std::size_t{1}
                                   ? IndexFormat::UInt16
                                   : IndexFormat::UInt32;
    if (format != indexFormat) indexCapacity = 0;  // the old storage holds the other width
    if (format == IndexFormat::UInt16) {
        // Narrowed through the scratch space, after the vertices have left it.
        scratch.resize(data.indices.size() * sizeof(std::uint16_t));
        auto* narrow = reinterpret_cast<std::uint16_t*>(scratch.data());
        for (std::size_t i = 0; i < data.indices.size(); ++i)
            narrow[i] = static_cast<std::uint16_t>(data.indices[i]);
        Store(GL_ELEMENT_ARRAY_BUFFER, scratch.size(), scratch.data(), indexCapacity, usage);
    } else {
        Store(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint32_t),
              data.indices.data(), indexCapacity, usage);
    }
    detail::CheckGL("glBufferData", label);

    bounds = BoundsOf(data.positions);
    topology = data.topology;
    vertexCount = static_cast<int>(count);
    indexCount = static_cast<int>(data.indices.size());
    indexFormat = format;
    submeshes = data.submeshes;
    // Gives GetSubMesh(0) a range covering everything when the data names none.
    if (submeshes.empty()) submeshes.push_back({0, static_cast<std::uint32_t>(primitives)});
    if (options.keepData) kept = data;
}

// Replaces one stream's values and points its attribute at them; empty values switch the stream
// off. Streams 0 to 2 use locations 8 to 10, just below the renderer's per-object ones at 11.
void Mesh::SetInstanceStream(int stream, int components, std::span<const float> values) {
    LUMO_CHECK(stream >= 0 && stream < MAX_INSTANCE_STREAMS,
               "mesh '" + name + "': instance stream " + std::to_string(stream) +
                   " is not one of 0 to " + std::to_string(MAX_INSTANCE_STREAMS - 1));
    // The range test on components comes first, so the remainder is never taken by zero.
    LUMO_CHECK(components >= 1 && components <= 4 && values.size() % components == 0,
               "mesh '" + name + "': instance stream " + std::to_string(stream) +
                   " needs 1 to 4 "
                   "components per instance, got " +
                   std::to_string(values.size()) + " values in groups of " +
                   std::to_string(components));
    InstanceStream& instances = streams[stream];
    const GLuint location = ATTRIBUTE_INSTANCE_FIRST + static_cast<GLuint>(stream);
    detail::Driver& driver = detail::Driver::Get();
    driver.state.BindVertexArray(vertexArray);
    if (values.empty()) {
        // The buffer and its capacity stay, so a stream that is filled again can reuse the
        // storage.
        glDisableVertexAttribArray(location);
        instances.count = 0;
        return;
    }
    if (!instances.buffer) glGenBuffers(1, &instances.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, instances.buffer);
    Store(GL_ARRAY_BUFFER, values.size_bytes(), values.data(), instances.capacityBytes,
          GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(location);
    // Records the buffer bound above as this attribute's source. Stride 0 means the values are
    // tightly packed.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Moves on one value per instance instead of one per vertex.
    glVertexAttribDivisor(location, 1);
    instances.components = components;
    instances.count = static_cast<int>(values.size()) / components;
}

// The shortest filled stream decides, since an instance needs a value from each: counts of 100, 60
// and 0 give 60, the empty one being ignored.
int Mesh::InstanceCapacity() const {
    int capacity = std::numeric_limits<int>::max();
    bool any = false;
    for (const InstanceStream& instances : streams)
        if (instances.count > 0) {
            capacity = std::min(capacity, instances.count);
            any = true;
        }
    return any ? capacity : 0;
}

Mesh::~Mesh() { Release(); }

void Mesh::Release() {
    if (vertexArray == 0) return;
    // GL may hand a deleted name out again, so the driver's cached state has to drop it before the
    // delete.
    if (detail::Driver* driver = detail::Driver::Current())
        driver->state.ForgetVertexArray(vertexArray);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    for (InstanceStream& instances : streams)
        if (instances.buffer) glDeleteBuffers(1, &instances.buffer);
    vertexArray = 0;
}

}  // namespace lumo::gfx
