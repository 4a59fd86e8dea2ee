#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/Bounds.h"
#include "engine/gfx/MeshData.h"

namespace lumo::gfx {

enum class IndexFormat : std::uint8_t { UInt16, UInt32 };

// Vertex attribute locations every shader uses: layout(location = N) in ...
// (assets/shaders/include/VertexInputs.glsl). Instance streams follow the vertex attributes.
inline constexpr unsigned ATTRIBUTE_POSITION = 0;
inline constexpr unsigned ATTRIBUTE_NORMAL = 1;
inline constexpr unsigned ATTRIBUTE_UV = 2;
inline constexpr unsigned ATTRIBUTE_COLOR = 3;
inline constexpr unsigned ATTRIBUTE_TANGENT = 4;
inline constexpr unsigned ATTRIBUTE_UV2 = 5;
inline constexpr unsigned ATTRIBUTE_JOINTS = 6;  // integer: uvec4 in the shader
inline constexpr unsigned ATTRIBUTE_WEIGHTS = 7;
inline constexpr unsigned ATTRIBUTE_INSTANCE_FIRST = 8;
inline constexpr int MAX_INSTANCE_STREAMS = 3;
// The renderer's per-object attributes take the last five of the sixteen locations GLES
// guarantees (lumo_ObjectToWorld and lumo_ObjectPacked in include/Lumo.glsl).
inline constexpr unsigned ATTRIBUTE_OBJECT_FIRST = 11;

namespace detail {
// How a vertex array reads the renderer's objects, as last set; stride 0 once attached means
// every instance reads the object at offset.
struct ObjectBinding {
    bool attached = false;
    std::size_t offset = 0;
    int stride = 0;
};
}  // namespace detail

struct MeshOptions {
    // Updated often (GL_DYNAMIC_DRAW); any mesh can be updated.
    bool dynamic = false;
    // Keeps the data on the CPU too, for code that reads the geometry back (baking).
    bool keepData = false;
};

// Interleaved vertices and indices on the GPU. Indices are 16-bit when the vertex count allows
// it. A mesh without colours draws white; without normals, +Z.
class Mesh {
public:
    Mesh(const MeshData& data, std::string name, MeshOptions options = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the geometry in place: same GL objects, storage regrown only when it must.
    void Update(const MeshData& data);
    // Per-instance values for instanced draws: stream N feeds attribute
    // ATTRIBUTE_INSTANCE_FIRST + N with `components` floats per instance.
    void SetInstanceStream(int stream, int components, std::span<const float> values);

    const std::string& Name() const { return name; }
    const Bounds& GetBounds() const { return bounds; }
    Topology GetTopology() const { return topology; }
    int VertexCount() const { return vertexCount; }
    int IndexCount() const { return indexCount; }
    bool IsIndexed() const { return indexCount > 0; }
    int SubMeshCount() const { return static_cast<int>(submeshes.size()); }
    const SubMesh& GetSubMesh(int submesh) const { return submeshes.at(submesh); }
    IndexFormat GetIndexFormat() const { return indexFormat; }
    // Instances the streams hold values for; 0 without streams.
    int InstanceCapacity() const;
    // The geometry as last given, when kept (MeshOptions::keepData); else null.
    const MeshData* Data() const { return kept ? &*kept : nullptr; }

private:
    friend class Renderer;
    struct InstanceStream {
        unsigned buffer = 0;
        int components = 0;
        int count = 0;
        std::size_t capacityBytes = 0;
    };
    void Upload(const MeshData& data);
    void Release();

    std::string name;
    MeshOptions options;
    Bounds bounds;
    Topology topology = Topology::Triangles;
    int vertexCount = 0;
    int indexCount = 0;
    IndexFormat indexFormat = IndexFormat::UInt16;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    std::size_t vertexCapacity = 0;  // bytes of storage in the buffers
    std::size_t indexCapacity = 0;
    InstanceStream streams[MAX_INSTANCE_STREAMS];
    mutable detail::ObjectBinding objects;
    std::vector<SubMesh> submeshes;
    std::vector<std::byte> scratch;  // interleaving space, kept so updates reuse it
    std::optional<MeshData> kept;
};

}  // namespace lumo::gfx
