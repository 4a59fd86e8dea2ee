#pragma once
#include <string>

#include "engine/gfx/Bounds.h"
#include "engine/gfx/MeshData.h"

namespace lumo::gfx {

enum class IndexFormat : std::uint8_t { UInt16, UInt32 };

// Vertex attribute locations every shader uses: layout(location = N) in ...
inline constexpr unsigned ATTRIBUTE_POSITION = 0;
inline constexpr unsigned ATTRIBUTE_NORMAL = 1;
inline constexpr unsigned ATTRIBUTE_UV = 2;
inline constexpr unsigned ATTRIBUTE_COLOR = 3;

// Interleaved vertices and indices on the GPU, ready to draw as triangles. Indices are 16-bit
// when the vertex count allows it. A mesh without colours draws white; without normals, +Z.
class Mesh {
public:
    Mesh(const MeshData& data, std::string name);
    ~Mesh();
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&&) = delete;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name; }
    const Bounds& GetBounds() const { return bounds; }
    int VertexCount() const { return vertexCount; }
    int IndexCount() const { return indexCount; }
    IndexFormat GetIndexFormat() const { return indexFormat; }
    unsigned VertexArray() const { return vertexArray; }

private:
    std::string name;
    Bounds bounds;
    int vertexCount = 0;
    int indexCount = 0;
    IndexFormat indexFormat = IndexFormat::UInt16;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
};

}  // namespace lumo::gfx
